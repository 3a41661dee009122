/*
 * Packs 0x00RRGGBB pixels into a PNG held in memory. EncodePng lays out the raw rows, deflates
 * them in one go with zlib, and frames the result as IHDR, IDAT and IEND chunks. Each call also
 * raises the count that PngsEncoded returns.
 */
#include "platform/formats/PngEncoder.h"

#include <zlib.h>

#include <string>

namespace {

void PutBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

// length, type, data, CRC of type and data
void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // Marks where the type starts, because the CRC leaves out the four length bytes already
    // written.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

long long encoded = 0;

}  // namespace

long long PngsEncoded() { return encoded; }

std::vector<unsigned char> EncodePng(const uint32_t* pixels, int w, int h) {
    ++encoded;
    // Each row: filter type 0, then R G B per pixel.
    std::vector<unsigned char> raw;
    // A 640 x 480 picture needs 480 * (1 + 1920) = 922,080 bytes, so the rows grow without
    // reallocating.
    raw.reserve(size_t(h) * (1 + size_t(w) * 3));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixels[size_t(y) * w + x];
            raw.push_back((p >> 16) & 0xFF);
            raw.push_back((p >> 8) & 0xFF);
            raw.push_back(p & 0xFF);
        }
    }
    // compressBound gives the worst-case size; compress2 then overwrites packedSize with the size
    // really used, which the resize below trims to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
              Z_BEST_SPEED);
    packed.resize(packedSize);

    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<uint32_t>(w));
    PutBigEndian(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, no interlace

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}
