// A 5 x 7 pixel font for the words painted into our pictures (signs, the
// title logo). Upper-case letters, digits and a few signs.
#pragma once

#include <string>

#include "tools/assets/Canvas.h"

// Width in pixels of `text` at the given pixel scale (6 columns per letter).
int PixelTextWidth(const std::string& text, int scale);
// Paints `text` with its top-left corner at (x, y); each font pixel becomes a
// scale x scale square.
void DrawPixelText(Canvas& c, int x, int y, const std::string& text, int scale, Rgb colour);
