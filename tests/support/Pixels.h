// Looking at the game's frames in tests: a frame as the headless backend
// keeps it or a PNG shot holds it, its pixels counted over an area, and the
// shots the replay scripts take read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Platform.h"

namespace testsupport {

// A whole screen, kScreenWidth x kScreenHeight pixels row after row, each
// 0xRRGGBB.
using Frame = std::vector<uint32_t>;

inline uint32_t At(const Frame& frame, int x, int y) {
    return frame[static_cast<size_t>(y * kScreenWidth + x)];
}

// (x1, y1) to (x2, y2), the right and bottom edge excluded.
struct PixelArea {
    int x1, y1, x2, y2;
};

// Lit: every channel at least 0x80, as white text is, anti-aliased edges
// included.
inline bool IsLit(uint32_t p) {
    return (p >> 16 & 0xFF) >= 0x80 && (p >> 8 & 0xFF) >= 0x80 && (p & 0xFF) >= 0x80;
}

// How many pixels of the area pass `test`.
template <class Test>
int CountPixels(const Frame& frame, PixelArea area, Test test) {
    int n = 0;
    for (int y = area.y1; y < area.y2; ++y) {
        for (int x = area.x1; x < area.x2; ++x) n += test(At(frame, x, y)) ? 1 : 0;
    }
    return n;
}
inline int CountColour(const Frame& frame, PixelArea area, uint32_t colour) {
    return CountPixels(frame, area, [colour](uint32_t p) { return p == colour; });
}
inline int CountLit(const Frame& frame, PixelArea area) { return CountPixels(frame, area, IsLit); }

// A PNG shot of the game's screen, decoded.
struct Picture {
    int w = kScreenWidth, h = kScreenHeight;
    Frame pixels;
    uint32_t At(int x, int y) const { return testsupport::At(pixels, x, y); }
    int Count(int x1, int y1, int x2, int y2, uint32_t colour) const {
        return CountColour(pixels, {x1, y1, x2, y2}, colour);
    }
    int Lit(int x1, int y1, int x2, int y2) const { return CountLit(pixels, {x1, y1, x2, y2}); }
};

// The shot a replay script took. A file that is not a PNG of the whole
// screen fails the running test and reads as a black screen.
Picture ReadShot(const std::filesystem::path& file);

}  // namespace testsupport
