// Writes a canvas as an uncompressed 24-bit Windows bitmap.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/Canvas.h"

// The file bytes. Pure black (0,0,0) never appears in our pictures: the game
// treats it as transparent until a screen chooses white, so it is written as
// our darkest ink instead.
std::vector<uint8_t> EncodeBmp(const Canvas& canvas);
