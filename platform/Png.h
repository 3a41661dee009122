// PNG screenshots without any compression library.
#pragma once

#include <cstdint>
#include <vector>

// The zlib stream (RFC 1950) of `data`: one deflate block with the fixed
// Huffman codes and greedy LZ77 matching.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);

// The bytes of an 8-bit RGB PNG file of w x h 0x00RRGGBB pixels.
std::vector<uint8_t> EncodePng(const uint32_t* pixels, int w, int h);
