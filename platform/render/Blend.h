// Pixel arithmetic of the blend modes and the row loops every drawing
// operation ends in. Pixels are 0x00RRGGBB; an image pixel whose top byte is
// set is transparent. Opacities are 0..256 (256 = full) so that full opacity
// is exact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#define KARSOLDE_BLEND_SSE2 1
#include <emmintrin.h>
#endif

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

// --- four pixels at a time ------------------------------------------------
//
// The row loops below work on four pixels at once where SSE2 is there (every
// x86-64). The lanes hold one channel each, widened to 16 bits, and compute
// exactly what the functions above compute per channel: every intermediate
// value stays below 65536, so the results are the same bit for bit. Leftover
// pixels at the end of a row go through the functions above.

#ifdef KARSOLDE_BLEND_SSE2
namespace simd {

using V = __m128i;

inline V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V Splat(uint32_t v) { return _mm_set1_epi32(int(v)); }
inline V Lo16(V v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }  // pixels 0, 1
inline V Hi16(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }  // pixels 2, 3
inline V Pack(V lo, V hi) { return _mm_and_si128(_mm_packus_epi16(lo, hi), Splat(kRgb)); }

// (s * a + d * inv) >> 8 per 16-bit lane, with a + inv = 256 (Lerp).
inline V MixLanes(V d, V s, V a, V inv) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inv)), 8);
}
// (d * s + 255) >> 8 per 16-bit lane (Multiply).
inline V MulLanes(V d, V s) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, s), _mm_set1_epi16(255)), 8);
}

// Lerp(d, s, a) of four pixels, a the same for all.
inline V Lerp4(V d, V s, V a, V inv) {
    return Pack(MixLanes(Lo16(d), Lo16(s), a, inv), MixLanes(Hi16(d), Hi16(s), a, inv));
}

// Apply<M>(d, s, a) of four pixels; s without transparent bits.
template <int M>
inline V Apply4(V d, V s, uint32_t a) {
    if constexpr (M == kNone) {
        return s;
    } else if constexpr (M == kAlpha) {
        return Lerp4(d, s, _mm_set1_epi16(short(a)), _mm_set1_epi16(short(256 - a)));
    } else if constexpr (M == kAdd) {
        V a16 = _mm_set1_epi16(short(a));
        V part = _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(Lo16(s), a16), 8),
                                  _mm_srli_epi16(_mm_mullo_epi16(Hi16(s), a16), 8));
        return _mm_and_si128(_mm_adds_epu8(d, part), Splat(kRgb));
    } else {
        V a16 = _mm_set1_epi16(short(a)), inv = _mm_set1_epi16(short(256 - a));
        V dl = Lo16(d), dh = Hi16(d);
        return Pack(MixLanes(dl, MulLanes(dl, Lo16(s)), a16, inv),
                    MixLanes(dh, MulLanes(dh, Hi16(s)), a16, inv));
    }
}

// Apply<M>(d, c, a) of four pixels for one colour c, with the per-colour
// work done once.
template <int M>
struct ConstApply {
    V c, c16, a16, inv, ca;
    ConstApply(uint32_t colour, uint32_t a) {
        c = Splat(colour & kRgb);
        c16 = Lo16(c);
        a16 = _mm_set1_epi16(short(a));
        inv = _mm_set1_epi16(short(256 - a));
        ca = _mm_mullo_epi16(c16, a16);
        if constexpr (M == kAdd) c = Splat(Lerp(0, colour & kRgb, a));
    }
    V operator()(V d) const {
        if constexpr (M == kNone) {
            return c;
        } else if constexpr (M == kAlpha) {
            auto mix = [&](V d16) {
                return _mm_srli_epi16(_mm_add_epi16(ca, _mm_mullo_epi16(d16, inv)), 8);
            };
            return Pack(mix(Lo16(d)), mix(Hi16(d)));
        } else if constexpr (M == kAdd) {
            return _mm_and_si128(_mm_adds_epu8(d, c), Splat(kRgb));
        } else {
            auto mix = [&](V d16) { return MixLanes(d16, MulLanes(d16, c16), a16, inv); };
            return Pack(mix(Lo16(d)), mix(Hi16(d)));
        }
    }
};

// All ones in the pixels without transparent bits.
inline V Opaque(V s) {
    return _mm_cmpeq_epi32(_mm_and_si128(s, Splat(kTransparentBits)), _mm_setzero_si128());
}
// a where mask is set, b elsewhere.
inline V Select(V mask, V a, V b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// True when the source pixels src..last overlap the n destination pixels
// (an image drawn onto itself). Pixel by pixel, a read may then see an
// earlier write of the same row, so such rows stay with the pixel loop.
inline bool ReadsOwnWrites(const uint32_t* dst, int n, const uint32_t* src, const uint32_t* last) {
    auto at = [](const uint32_t* p) { return reinterpret_cast<uintptr_t>(p); };
    return at(src) < at(dst + n) && at(dst) <= at(last);
}

}  // namespace simd
#endif

// --- row loops ------------------------------------------------------------

// n pixels of colour c.
template <int M>
void FillRow(uint32_t* dst, int n, uint32_t c, uint32_t a) {
    int i = 0;
#ifdef KARSOLDE_BLEND_SSE2
    const simd::ConstApply<M> apply(c, a);
    for (; i + 4 <= n; i += 4) simd::Store(dst + i, apply(simd::Load(dst + i)));
#endif
    for (; i < n; ++i) dst[i] = Apply<M>(dst[i], c, a);
}

// n source pixels; Keyed skips the transparent ones.
template <int M, bool Keyed>
void CopyRow(uint32_t* dst, const uint32_t* src, int n, uint32_t a) {
    int i = 0;
#ifdef KARSOLDE_BLEND_SSE2
    const int vectorEnd = n > 0 && simd::ReadsOwnWrites(dst, n, src, src + n - 1) ? 0 : n;
    for (; i + 4 <= vectorEnd; i += 4) {
        simd::V s = simd::Load(src + i), d = simd::Load(dst + i);
        simd::V r = simd::Apply4<M>(d, _mm_and_si128(s, simd::Splat(kRgb)), a);
        if constexpr (Keyed) r = simd::Select(simd::Opaque(s), r, d);
        simd::Store(dst + i, r);
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i];
        if (Keyed && (s & kTransparentBits)) continue;
        dst[i] = Apply<M>(dst[i], s & kRgb, a);
    }
}

// n pixels src[cols[0]], src[cols[1]], ... (stretched draws).
template <int M, bool Keyed>
void CopyRowIndexed(uint32_t* dst, const uint32_t* src, const int* cols, int n, uint32_t a) {
    int i = 0;
#ifdef KARSOLDE_BLEND_SSE2
    const int vectorEnd =
        n > 0 && simd::ReadsOwnWrites(dst, n, src + std::min(cols[0], cols[n - 1]),
                                      src + std::max(cols[0], cols[n - 1]))
            ? 0
            : n;
    for (; i + 4 <= vectorEnd; i += 4) {
        simd::V s = _mm_setr_epi32(int(src[cols[i]]), int(src[cols[i + 1]]),
                                   int(src[cols[i + 2]]), int(src[cols[i + 3]]));
        simd::V d = simd::Load(dst + i);
        simd::V r = simd::Apply4<M>(d, _mm_and_si128(s, simd::Splat(kRgb)), a);
        if constexpr (Keyed) r = simd::Select(simd::Opaque(s), r, d);
        simd::Store(dst + i, r);
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[cols[i]];
        if (Keyed && (s & kTransparentBits)) continue;
        dst[i] = Apply<M>(dst[i], s & kRgb, a);
    }
}

// Colour c through a coverage mask (0..255 per pixel): text.
template <int M>
void MaskRow(uint32_t* dst, const uint8_t* mask, int n, uint32_t c, uint32_t a) {
    int i = 0;
#ifdef KARSOLDE_BLEND_SSE2
    const simd::ConstApply<M> apply(c, a);
    for (; i + 4 <= n; i += 4) {
        uint32_t m4;
        std::memcpy(&m4, mask + i, 4);
        if (m4 == 0) continue;
        // Coverage m as a strength m + m / 128 (255 -> 256, which gives `out`
        // itself), each pixel's in its four channel lanes.
        simd::V m16 = simd::Lo16(_mm_cvtsi32_si128(int(m4)));
        simd::V k16 = _mm_add_epi16(m16, _mm_srli_epi16(m16, 7));
        simd::V pairs = _mm_unpacklo_epi16(k16, k16);
        simd::V kLo = _mm_unpacklo_epi32(pairs, pairs), kHi = _mm_unpackhi_epi32(pairs, pairs);
        simd::V full = _mm_set1_epi16(256);
        simd::V d = simd::Load(dst + i), out = apply(d);
        simd::V r = simd::Pack(
            simd::MixLanes(simd::Lo16(d), simd::Lo16(out), kLo, _mm_sub_epi16(full, kLo)),
            simd::MixLanes(simd::Hi16(d), simd::Hi16(out), kHi, _mm_sub_epi16(full, kHi)));
        simd::V none = _mm_cmpeq_epi32(_mm_unpacklo_epi16(m16, _mm_setzero_si128()),
                                       _mm_setzero_si128());
        simd::Store(dst + i, simd::Select(none, d, r));
    }
#endif
    for (; i < n; ++i) {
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
