#include "platform/render/GameIcon.h"

#include <algorithm>

namespace {

// The picture in unit coordinates (0..1 across and down), painted in order.
struct IconShape {
    enum Kind { Box, Disc, Triangle } kind;
    float a, b, c, d, e, f;  // Box: x1 y1 x2 y2; Disc: cx cy r; Triangle: three corners
    uint32_t colour;
};

constexpr uint32_t kStone = 0x9AA3AD, kStoneDark = 0x6B7480, kShadow = 0x2A2230;

const IconShape kShapes[] = {
    {IconShape::Disc, 0.16f, 0.62f, 0.09f, 0, 0, 0, 0xF4D27A},            // the setting sun
    {IconShape::Box, 0.00f, 0.80f, 1.00f, 1.00f, 0, 0, 0x3D6B35},         // ground
    {IconShape::Box, 0.00f, 0.80f, 1.00f, 0.83f, 0, 0, 0x558C47},         // grass edge
    {IconShape::Box, 0.34f, 0.32f, 0.66f, 0.84f, 0, 0, kStone},           // tower body
    {IconShape::Box, 0.58f, 0.32f, 0.66f, 0.84f, 0, 0, kStoneDark},       // its shaded side
    {IconShape::Box, 0.27f, 0.24f, 0.73f, 0.34f, 0, 0, kStone},           // battlement
    {IconShape::Box, 0.27f, 0.15f, 0.37f, 0.25f, 0, 0, kStone},           // merlons
    {IconShape::Box, 0.45f, 0.15f, 0.55f, 0.25f, 0, 0, kStone},
    {IconShape::Box, 0.63f, 0.15f, 0.73f, 0.25f, 0, 0, kStoneDark},
    {IconShape::Box, 0.27f, 0.32f, 0.73f, 0.35f, 0, 0, kStoneDark},       // ledge shadow
    {IconShape::Box, 0.47f, 0.42f, 0.53f, 0.54f, 0, 0, kShadow},          // arrow slit
    {IconShape::Box, 0.43f, 0.68f, 0.57f, 0.84f, 0, 0, kShadow},          // door
    {IconShape::Disc, 0.50f, 0.68f, 0.07f, 0, 0, 0, kShadow},             // its arch
    {IconShape::Box, 0.485f, 0.02f, 0.515f, 0.16f, 0, 0, 0x3B2F2A},       // pole
    {IconShape::Triangle, 0.515f, 0.02f, 0.515f, 0.11f, 0.70f, 0.065f, 0xD83A3A},  // pennant
};

bool Inside(const IconShape& s, float x, float y) {
    switch (s.kind) {
    case IconShape::Box: return x >= s.a && x < s.c && y >= s.b && y < s.d;
    case IconShape::Disc: return (x - s.a) * (x - s.a) + (y - s.b) * (y - s.b) < s.c * s.c;
    case IconShape::Triangle: {
        auto side = [&](float x1, float y1, float x2, float y2) {
            return (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
        };
        float d1 = side(s.a, s.b, s.c, s.d), d2 = side(s.c, s.d, s.e, s.f),
              d3 = side(s.e, s.f, s.a, s.b);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    }
    }
    return false;
}

// The sky: deep blue at the top turning to orange at the horizon.
uint32_t Sky(float y) {
    const float t = std::clamp(y / 0.8f, 0.0f, 1.0f);
    auto mix = [t](int top, int bottom) { return static_cast<uint32_t>(top + (bottom - top) * t); };
    return mix(0x1C, 0xE8) << 16 | mix(0x2A, 0x8A) << 8 | mix(0x5C, 0x4A);
}

uint32_t ColourAt(float x, float y) {
    uint32_t colour = Sky(y);
    for (const IconShape& shape : kShapes) {
        if (Inside(shape, x, y)) colour = shape.colour;
    }
    return colour;
}

}  // namespace

std::vector<uint32_t> DrawGameIcon(int size) {
    if (size <= 0) return {};
    // Every pixel is the mean of 4 x 4 samples, so edges stay smooth at 16 px.
    constexpr int kSamples = 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            uint32_t r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) / size;
                    const float y = (py + (sy + 0.5f) / kSamples) / size;
                    const uint32_t c = ColourAt(x, y);
                    r += c >> 16 & 0xFF;
                    g += c >> 8 & 0xFF;
                    b += c & 0xFF;
                }
            }
            constexpr uint32_t n = kSamples * kSamples;
            pixels[static_cast<size_t>(py) * size + px] =
                0xFF000000u | (r + n / 2) / n << 16 | (g + n / 2) / n << 8 | (b + n / 2) / n;
        }
    }
    return pixels;
}
