// Text wrapping: lines end as soon as they come within one font size plus 10
// pixels of the width; a character (several bytes in UTF-8) is never split.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Draws text from (x + 5, y) downwards, one font size per line. Never clipped
// vertically.
void DrawWrappedText(int x, int y, int width, int font, unsigned colour, std::string_view text);

// The lines DrawWrappedText draws, in order, without drawing them.
std::vector<std::string> WrapText(int width, int font, std::string_view text);
