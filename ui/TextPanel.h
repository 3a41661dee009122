// Framed text boxes: the help and instruction panel and the caption box.
#pragma once

#include <string_view>

// White 1-pixel frame, black inside, the text wrapped in white from (x+5, y+5).
void DrawTextPanel(int x, int y, int width, int height, std::string_view text, int font);

// The caption box at (470, 60)-(590, 88) with the text centred in white.
void DrawCaptionBox(std::string_view text, int font);
