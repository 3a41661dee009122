// The game's typeface and the fonts its screens share. Each Create function
// gives a new handle, freed with DeleteFontHandle.
#pragma once

// The face every screen asks for; the platform maps it to its Mincho font.
inline constexpr const char* kFontFace = "ＭＳ 明朝";

// 14 point, outlined: buttons, lists, the dialogue box.
int CreateButtonFont();
// 13 point, plain: the battle panel's text, the status and file screens.
int CreateTextFont();
// 12 point, plain: help lines, the rank and money box, the small print.
int CreateSmallFont();
