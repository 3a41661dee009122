// Pixel arithmetic of the blend modes and the row loops every drawing
// operation ends in. Pixels are 0x00RRGGBB; an image pixel whose top byte is
// set is transparent. Opacities are 0..256 (256 = full) so that full opacity
// is exact.
#pragma once

#include <cstdint>

namespace blend {

// Blend modes as table indices (Platform.h numbers them 0, 1, 2, 4).
enum Mode { kNone, kAlpha, kAdd, kMul, kModeCount };

constexpr uint32_t kRgb = 0x00FFFFFFu;
constexpr uint32_t kTransparentBits = 0xFF000000u;

// d + (s - d) * a / 256 per channel.
inline uint32_t Lerp(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t rb = ((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * (256 - a)) >> 8;
    uint32_t g = ((s & 0x00FF00u) * a + (d & 0x00FF00u) * (256 - a)) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// d + s per channel, saturating at 255.
inline uint32_t AddSaturated(uint32_t d, uint32_t s) {
    uint32_t rb = (d & 0xFF00FFu) + (s & 0xFF00FFu);
    uint32_t g = (d & 0x00FF00u) + (s & 0x00FF00u);
    uint32_t rbCarry = rb & 0x01000100u;
    uint32_t gCarry = g & 0x00010000u;
    rb |= rbCarry - (rbCarry >> 8);
    g |= gCarry - (gCarry >> 8);
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// d * s / 255 per channel.
inline uint32_t Multiply(uint32_t d, uint32_t s) {
    uint32_t r = (((d >> 16) & 255) * ((s >> 16) & 255) + 255) >> 8;
    uint32_t g = (((d >> 8) & 255) * ((s >> 8) & 255) + 255) >> 8;
    uint32_t b = ((d & 255) * (s & 255) + 255) >> 8;
    return (r << 16) | (g << 8) | b;
}

// The colour a source pixel s leaves on destination d in mode M with
// strength a (0..256).
template <int M>
inline uint32_t Apply(uint32_t d, uint32_t s, uint32_t a) {
    if constexpr (M == kNone) return s & kRgb;
    if constexpr (M == kAlpha) return Lerp(d, s, a);
    if constexpr (M == kAdd) return AddSaturated(d, Lerp(0, s, a));
    if constexpr (M == kMul) return Lerp(d, Multiply(d, s), a);
    return d;
}

// --- row loops ------------------------------------------------------------

// n pixels of colour c.
template <int M>
void FillRow(uint32_t* dst, int n, uint32_t c, uint32_t a) {
    for (int i = 0; i < n; ++i) dst[i] = Apply<M>(dst[i], c, a);
}

// n source pixels; Keyed skips the transparent ones.
template <int M, bool Keyed>
void CopyRow(uint32_t* dst, const uint32_t* src, int n, uint32_t a) {
    if constexpr (M == kNone) {  // the common cases, kept free of branches
        for (int i = 0; i < n; ++i) {
            uint32_t s = src[i];
            if constexpr (Keyed) {
                dst[i] = (s & kTransparentBits) ? dst[i] : s;
            } else {
                dst[i] = s & kRgb;
            }
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (Keyed && (s & kTransparentBits)) continue;
        dst[i] = Apply<M>(dst[i], s & kRgb, a);
    }
}

// n pixels src[cols[0]], src[cols[1]], ... (stretched draws).
template <int M, bool Keyed>
void CopyRowIndexed(uint32_t* dst, const uint32_t* src, const int* cols, int n, uint32_t a) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[cols[i]];
        if (Keyed && (s & kTransparentBits)) continue;
        dst[i] = Apply<M>(dst[i], s & kRgb, a);
    }
}

// Colour c through a coverage mask (0..255 per pixel): text.
template <int M>
void MaskRow(uint32_t* dst, const uint8_t* mask, int n, uint32_t c, uint32_t a) {
    for (int i = 0; i < n; ++i) {
        uint32_t m = mask[i];
        if (m == 0) continue;
        uint32_t out = Apply<M>(dst[i], c, a);
        dst[i] = m == 255 ? out : Lerp(dst[i], out, m + (m >> 7));
    }
}

using FillFn = void (*)(uint32_t*, int, uint32_t, uint32_t);
using CopyFn = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
using IndexedFn = void (*)(uint32_t*, const uint32_t*, const int*, int, uint32_t);
using MaskFn = void (*)(uint32_t*, const uint8_t*, int, uint32_t, uint32_t);

inline constexpr FillFn kFillRow[kModeCount] = {FillRow<kNone>, FillRow<kAlpha>, FillRow<kAdd>,
                                                FillRow<kMul>};
// [mode][keyed]
inline constexpr CopyFn kCopyRow[kModeCount][2] = {
    {CopyRow<kNone, false>, CopyRow<kNone, true>},
    {CopyRow<kAlpha, false>, CopyRow<kAlpha, true>},
    {CopyRow<kAdd, false>, CopyRow<kAdd, true>},
    {CopyRow<kMul, false>, CopyRow<kMul, true>}};
inline constexpr IndexedFn kIndexedRow[kModeCount][2] = {
    {CopyRowIndexed<kNone, false>, CopyRowIndexed<kNone, true>},
    {CopyRowIndexed<kAlpha, false>, CopyRowIndexed<kAlpha, true>},
    {CopyRowIndexed<kAdd, false>, CopyRowIndexed<kAdd, true>},
    {CopyRowIndexed<kMul, false>, CopyRowIndexed<kMul, true>}};
inline constexpr MaskFn kMaskRow[kModeCount] = {MaskRow<kNone>, MaskRow<kAlpha>, MaskRow<kAdd>,
                                                MaskRow<kMul>};

}  // namespace blend
