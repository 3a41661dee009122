// The plain colours every screen draws with, 0xRRGGBB. Colours with one use
// are named where they are used.
#pragma once

inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kBlack = 0x000000;
inline constexpr unsigned kRed = 0xFF0000;
inline constexpr unsigned kGreen = 0x00FF00;
inline constexpr unsigned kBlue = 0x0000FF;
inline constexpr unsigned kGrey = 0x555555;
