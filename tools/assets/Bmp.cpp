/*
 * Builds the bitmap in one byte vector: 54 bytes of headers, then the pixel rows from the bottom
 * one up. Numbers go out low byte first through the two small helpers.
 */
#include "tools/assets/Bmp.h"

static void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

static void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<uint8_t> EncodeBmp(const Canvas& c) {
    // Rows are padded to a multiple of 4 bytes, as the format demands: 5 pixels take 15 bytes,
    // stored as 16.
    const uint32_t rowBytes = (uint32_t(c.Width()) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(c.Height());
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, uint32_t(c.Width()));
    Put32(out, uint32_t(c.Height()));  // positive: rows stored bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            Rgb p = c.Get(x, y);
            if (p == Rgb{0, 0, 0}) p = kInk;
            // The format stores blue first, so the channels go out in reverse.
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (uint32_t pad = uint32_t(c.Width()) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}
