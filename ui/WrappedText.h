// Text wrapping. Japanese (any text with a character beyond ASCII): lines
// end as soon as they come within one font size plus 10 pixels of the width;
// a character (several bytes in UTF-8) is never split. Latin text (ASCII
// alone, the translations): lines break at spaces, never inside a word, and
// stay kLatinMargin pixels inside the width (the text starts 5 pixels in);
// only a word longer than a whole line is cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kLatinMargin = 10;

// Draws text from (x + 5, y) downwards, one font size per line. Never clipped
// vertically.
void DrawWrappedText(int x, int y, int width, int font, unsigned colour, std::string_view text);

// The lines DrawWrappedText draws, in order, without drawing them.
std::vector<std::string> WrapText(int width, int font, std::string_view text);
