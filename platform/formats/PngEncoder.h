// A PNG file in memory from 0x00RRGGBB pixels (8-bit RGB, no interlace),
// with zlib alone: the window's screenshots, on every backend.
#pragma once

#include <cstdint>
#include <vector>

std::vector<unsigned char> EncodePng(const uint32_t* pixels, int w, int h);

// How many pictures EncodePng has encoded in this process: the work a
// screenshot costs, as the screenshot tests count it.
long long PngsEncoded();
