// A small PNG writer for screenshots: 8-bit RGB, no filtering, and a zlib
// stream compressed by PngDeflate.cpp. Needs no library, so the bytes are the
// same on every machine.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "platform/Png.h"

namespace {

// Inverts the CRC on entry and again on return, so passing an earlier result as `crc` continues it
// over further bytes. The first call fills the table, one entry per byte value.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The length counts the data alone, but the CRC covers type and data, so `start` is taken after
// the length is written. Empty data still makes a 12-byte chunk.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint32_t* pixels, int w, int h) {
    std::vector<uint8_t> raw;
    // One filter byte per row and three bytes per pixel: 640 x 480 takes 480 * 1921 = 922,080
    // bytes.
    raw.reserve(static_cast<size_t>(h) * (1 + 3 * static_cast<size_t>(w)));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) {
            // Rows follow each other without padding; the pixel's top 8 bits are dropped, so
            // 0x00112233 becomes 11 22 33.
            uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(w));
    PutBigEndian(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibCompress(raw));
    PutChunk(png, "IEND", {});
    return png;
}

// Checks the pointer and size here because EncodePng does not. An existing file at `path` is
// overwritten.
bool WritePng(const std::string& path, const uint32_t* pixels, int w, int h) {
    if (pixels == nullptr || w <= 0 || h <= 0) return false;
    std::vector<uint8_t> png = EncodePng(pixels, w, h);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes buffered bytes, so its failure counts too; fclose stands first so that it
    // runs even after a short write.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
