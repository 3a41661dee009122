// Inside the framebuffer: images, the draw target, the clip area and the
// blend setting, shared by Framebuffer.cpp, Images.cpp, Shapes.cpp and
// Text.cpp. Not for game code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Blend.h"

namespace framebuffer {

// Coordinates far outside any surface are brought within +-2^24 so that
// sums of coordinates and sizes cannot overflow.
inline int Coord(long long v) {
    constexpr long long kFar = 1LL << 24;
    return int(v < -kFar ? -kFar : v > kFar ? kFar : v);
}

// A rectangle of pixels, right and bottom edge excluded.
struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Empty() const { return x2 <= x1 || y2 <= y1; }
    Rect Intersect(const Rect& o) const;
};

// BACK, FRONT, a loaded or off-screen image, or a view into one (CutImage):
// w x h pixels at `offset` in a shared store, rows `stride` apart.
struct Image {
    std::shared_ptr<std::vector<uint32_t>> store;
    size_t offset = 0;
    int stride = 0, w = 0, h = 0;
    // No pixel of the store is transparent: plain draws copy whole rows.
    bool opaque = true;

    uint32_t* Row(int y) { return store->data() + offset + size_t(y) * stride; }
    const uint32_t* Row(int y) const { return store->data() + offset + size_t(y) * stride; }
};

// A new opaque black image of its own.
Image NewImage(int w, int h);

// BACK, FRONT or an image handle; nullptr for anything else.
Image* FindImage(int handle);
int AddImage(Image image);  // the new handle
bool RemoveImage(int handle);

// Where drawing goes now: the target and its clip area (within its bounds).
struct Target {
    Image* image = nullptr;
    Rect clip;
};
bool CurrentTarget(Target& target);  // false when there is nothing to draw on

// The blend setting as a row-table index and a strength 0..256. Visible is
// false when the setting leaves the target unchanged (strength 0).
struct Blend {
    int mode = blend::kNone;
    uint32_t strength = 256;
    bool Visible() const { return mode == blend::kNone || strength > 0; }
};
Blend CurrentBlend();

// Colour key for images loaded next (0x00RRGGBB).
uint32_t TransparentKey();

}  // namespace framebuffer

// Fonts and the text cache (Text.cpp), brought up and torn down with the
// framebuffer.
namespace text {
void Reset();
void Release();
// For tests: the outline font file the next Reset uses, alone, instead of
// the usual fonts ("" = the usual fonts again).
void UseFontFileForTesting(const char* path);
}  // namespace text
