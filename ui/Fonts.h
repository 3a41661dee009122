// The game's typeface and the fonts its screens share. Each Create function
// gives a new font, freed when its owner goes.
#pragma once

#include "platform/Handles.h"

// The face every screen asks for; the platform maps it to its Mincho font.
inline constexpr const char* kFontFace = "ＭＳ 明朝";

// The game's face at a size and thickness, FONT_PLAIN or FONT_OUTLINED.
FontHandle CreateGameFont(int size, int thickness, int type);
// 14 point, outlined: buttons, lists, the dialogue box.
FontHandle CreateButtonFont();
// 13 point, plain: the battle panel's text, the status and file screens.
FontHandle CreateTextFont();
// 12 point, plain: help lines, the rank and money box, the small print.
FontHandle CreateSmallFont();
