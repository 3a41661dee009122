// The row loops every drawing operation ends in give, pixel for pixel, the
// per-channel blend formulas: checked over every (source, destination,
// strength) channel triple, every row length and overlapping rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Blend.h"

namespace {

constexpr uint32_t kRgb = 0xFFFFFF;
const int kModes[] = {blend::kNone, blend::kAlpha, blend::kAdd, blend::kMul};
const char* const kModeNames[] = {"none", "alpha", "add", "multiply"};

// One channel (0..255) of source s drawn on destination d with strength a
// (0..256).
uint32_t Channel(int mode, uint32_t d, uint32_t s, uint32_t a) {
    auto lerp = [](uint32_t d, uint32_t s, uint32_t a) { return (s * a + d * (256 - a)) >> 8; };
    switch (mode) {
    case blend::kNone: return s;
    case blend::kAlpha: return lerp(d, s, a);
    case blend::kAdd: return std::min<uint32_t>(d + ((s * a) >> 8), 255);
    default: return lerp(d, (d * s + 255) >> 8, a);
    }
}

// A whole pixel: the channels on their own, the top byte of the result clear.
uint32_t Expected(int mode, uint32_t d, uint32_t s, uint32_t a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= Channel(mode, (d >> shift) & 255, (s >> shift) & 255, a) << shift;
    }
    return out;
}

// Pixel v: three different channel values that each run through 0..255 as v
// does, and a top byte that must not matter.
uint32_t Dest(uint32_t v) {
    v &= 255;
    return ((v * 0x9Du) & 255) << 24 | v << 16 | (255 - v) << 8 | ((7 * v + 3) & 255);
}
uint32_t Colour(uint32_t v) {
    v &= 255;
    return v << 16 | ((5 * v + 1) & 255) << 8 | (255 - v);
}

// 256 pixels, one of each channel value, and three more so that rows end
// with pixels the four-at-a-time loops leave over; drawn one pixel in.
constexpr int kRow = 259;
std::vector<uint32_t> DestRow() {
    std::vector<uint32_t> row(kRow + 1, 0xDEADBEEF);
    for (int j = 0; j < kRow; ++j) row[j + 1] = Dest(uint32_t(j));
    return row;
}

const uint32_t kSomeStrengths[] = {0, 1, 2, 63, 127, 128, 129, 200, 254, 255, 256};

TEST(SlowBlendRows, ScalarBlendIsThePerChannelFormulaForEveryTriple) {
    for (int mode : kModes) {
        SCOPED_TRACE(kModeNames[mode]);
        int bad = 0;
        for (uint32_t a = 0; a <= 256; ++a) {
            for (uint32_t s = 0; s < 256; ++s) {
                for (uint32_t d = 0; d < 256; ++d) {
                    uint32_t got = 0;
                    switch (mode) {
                    case blend::kNone: got = blend::Apply<blend::kNone>(Dest(d), Colour(s), a); break;
                    case blend::kAlpha: got = blend::Apply<blend::kAlpha>(Dest(d), Colour(s), a); break;
                    case blend::kAdd: got = blend::Apply<blend::kAdd>(Dest(d), Colour(s), a); break;
                    default: got = blend::Apply<blend::kMul>(Dest(d), Colour(s), a); break;
                    }
                    bad += got != Expected(mode, Dest(d), Colour(s), a);
                }
            }
        }
        EXPECT_EQ(bad, 0);
    }
}

TEST(SlowBlendRows, FillMatchesTheFormulaForEveryTriple) {
    for (int mode : kModes) {
        SCOPED_TRACE(kModeNames[mode]);
        for (uint32_t a = 0; a <= 256; ++a) {
            for (uint32_t s = 0; s < 256; ++s) {
                std::vector<uint32_t> row = DestRow();
                blend::kFillRow[mode](row.data() + 1, kRow, Colour(s), a);
                ASSERT_EQ(row[0], 0xDEADBEEF);
                for (int j = 0; j < kRow; ++j) {
                    ASSERT_EQ(row[j + 1], Expected(mode, Dest(j), Colour(s), a))
                        << "strength " << a << " colour " << s << " pixel " << j;
                }
            }
        }
    }
}

// Source pixel j of pass s: every (source, destination) pair of channel
// values turns up across the passes. Keyed rows get transparent pixels with
// any top bits; the others get top bits that must be ignored.
uint32_t Source(uint32_t s, int j, bool keyed) {
    uint32_t p = Colour(s + uint32_t(j));
    if (!keyed) return p | (uint32_t(j * 0x3B) & 255) << 24;
    return (s * 3 + uint32_t(j)) % 5 == 0 ? p | uint32_t(1 + (j + s) % 255) << 24 : p;
}

uint32_t ExpectedCopy(int mode, uint32_t d, uint32_t s, uint32_t a, bool keyed) {
    if (keyed && (s & 0xFF000000u)) return d;
    return Expected(mode, d, s & kRgb, a);
}

TEST(SlowBlendRows, CopyMatchesTheFormulaForEveryTriple) {
    for (int mode : kModes) {
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(kModeNames[mode]) + (keyed ? " keyed" : ""));
            std::vector<uint32_t> strengths;
            if (keyed) {
                strengths.assign(std::begin(kSomeStrengths), std::end(kSomeStrengths));
            } else {
                for (uint32_t a = 0; a <= 256; ++a) strengths.push_back(a);
            }
            for (uint32_t a : strengths) {
                for (uint32_t s = 0; s < 256; ++s) {
                    std::vector<uint32_t> src(kRow);
                    for (int j = 0; j < kRow; ++j) src[j] = Source(s, j, keyed);
                    std::vector<uint32_t> row = DestRow();
                    blend::kCopyRow[mode][keyed](row.data() + 1, src.data(), kRow, a);
                    ASSERT_EQ(row[0], 0xDEADBEEF);
                    for (int j = 0; j < kRow; ++j) {
                        ASSERT_EQ(row[j + 1], ExpectedCopy(mode, Dest(j), src[j], a, keyed))
                            << "strength " << a << " pass " << s << " pixel " << j;
                    }
                }
            }
        }
    }
}

TEST(SlowBlendRows, StretchedCopyMatchesTheFormula) {
    // Columns stepping 0, 1, 1, 2, 3, 3, ... backwards through the source.
    std::vector<int> cols(kRow);
    for (int j = 0; j < kRow; ++j) cols[j] = 400 - (j * 3) / 2;
    for (int mode : kModes) {
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(kModeNames[mode]) + (keyed ? " keyed" : ""));
            for (uint32_t a : kSomeStrengths) {
                for (uint32_t s = 0; s < 256; ++s) {
                    std::vector<uint32_t> src(401);
                    for (int j = 0; j <= 400; ++j) src[j] = Source(s, j, keyed);
                    std::vector<uint32_t> row = DestRow();
                    blend::kIndexedRow[mode][keyed](row.data() + 1, src.data(), cols.data(), kRow,
                                                    a);
                    for (int j = 0; j < kRow; ++j) {
                        ASSERT_EQ(row[j + 1],
                                  ExpectedCopy(mode, Dest(j), src[cols[j]], a, keyed))
                            << "strength " << a << " pass " << s << " pixel " << j;
                    }
                }
            }
        }
    }
}

// Text: colour c through coverage m; 0 leaves the pixel as it was (top byte
// included), 255 is the blended colour itself.
uint32_t ExpectedMask(int mode, uint32_t d, uint32_t m, uint32_t c, uint32_t a) {
    if (m == 0) return d;
    uint32_t out = Expected(mode, d, c, a);
    return m == 255 ? out : Expected(blend::kAlpha, d, out, m + (m >> 7));
}

TEST(SlowBlendRows, MaskMatchesTheFormula) {
    for (int mode : kModes) {
        SCOPED_TRACE(kModeNames[mode]);
        // Plain text: every (colour, destination, coverage) triple. The
        // others: a few strengths, coverage in steps.
        std::vector<uint32_t> strengths = {256};
        int step = 1;
        if (mode != blend::kNone) strengths = {1, 128, 255}, step = 5;
        for (uint32_t a : strengths) {
            for (uint32_t c = 0; c < 256; ++c) {
                for (int t = 0; t < 256; t += step) {
                    std::vector<uint8_t> mask(kRow);
                    for (int j = 0; j < kRow; ++j) mask[j] = uint8_t(j + t);
                    // Runs of blank coverage, as between letters.
                    for (int j = 40; j < 52; ++j) mask[j] = 0;
                    std::vector<uint32_t> row = DestRow();
                    blend::kMaskRow[mode](row.data() + 1, mask.data(), kRow, Colour(c), a);
                    for (int j = 0; j < kRow; ++j) {
                        ASSERT_EQ(row[j + 1], ExpectedMask(mode, Dest(j), mask[j], Colour(c), a))
                            << "strength " << a << " colour " << c << " shift " << t
                            << " pixel " << j;
                    }
                }
            }
        }
    }
}

// Every short row at every starting pixel: the leftover pixels are drawn,
// nothing past the end is touched.
TEST(SlowBlendRows, ShortRowsAtEveryOffset) {
    uint32_t noise = 99;
    auto next = [&] { return noise = noise * 1103515245u + 12345u; };
    std::vector<uint32_t> src(32), dst(32);
    std::vector<uint8_t> mask(32);
    std::vector<int> cols(32);
    for (int j = 0; j < 32; ++j) {
        src[j] = next() & 0x80FFFFFFu;  // some transparent
        mask[j] = uint8_t(next() >> 24);
        cols[j] = 31 - j;
    }
    for (int j = 0; j < 32; ++j) dst[j] = next();
    for (int mode : kModes) {
        SCOPED_TRACE(kModeNames[mode]);
        for (int at = 0; at < 4; ++at) {
            for (int n = 0; n <= 12; ++n) {
                const uint32_t a = 77, c = 0x4080C0;
                for (bool keyed : {false, true}) {
                    std::vector<uint32_t> got = dst, want = dst;
                    blend::kCopyRow[mode][keyed](got.data() + at, src.data() + 16, n, a);
                    for (int j = 0; j < n; ++j) {
                        want[at + j] = ExpectedCopy(mode, dst[at + j], src[16 + j], a, keyed);
                    }
                    EXPECT_EQ(got, want) << "copy at " << at << " n " << n << " keyed " << keyed;
                    got = dst, want = dst;
                    blend::kIndexedRow[mode][keyed](got.data() + at, src.data(), cols.data(), n,
                                                    a);
                    for (int j = 0; j < n; ++j) {
                        want[at + j] = ExpectedCopy(mode, dst[at + j], src[cols[j]], a, keyed);
                    }
                    EXPECT_EQ(got, want) << "stretch at " << at << " n " << n;
                }
                std::vector<uint32_t> got = dst, want = dst;
                blend::kFillRow[mode](got.data() + at, n, c, a);
                for (int j = 0; j < n; ++j) want[at + j] = Expected(mode, dst[at + j], c, a);
                EXPECT_EQ(got, want) << "fill at " << at << " n " << n;
                got = dst, want = dst;
                blend::kMaskRow[mode](got.data() + at, mask.data(), n, c, a);
                for (int j = 0; j < n; ++j) {
                    want[at + j] = ExpectedMask(mode, dst[at + j], mask[j], c, a);
                }
                EXPECT_EQ(got, want) << "mask at " << at << " n " << n;
            }
        }
    }
}

// An image drawn onto itself a few pixels along: each pixel reads its
// source after the pixels before it have been written, as it always has.
TEST(SlowBlendRows, RowsDrawnOntoThemselvesReadEarlierWrites) {
    std::vector<uint32_t> start(64);
    for (int j = 0; j < 64; ++j) start[j] = Colour(uint32_t(j * 37)) | (j % 7 == 0 ? 0xFF000000u : 0);
    std::vector<int> cols(40);
    for (int j = 0; j < 40; ++j) cols[j] = j;
    for (int mode : kModes) {
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(kModeNames[mode]) + (keyed ? " keyed" : ""));
            for (int shift = -5; shift <= 5; ++shift) {
                const uint32_t a = 150;
                std::vector<uint32_t> want = start;
                uint32_t* wd = want.data() + 10 + shift;
                const uint32_t* ws = want.data() + 10;
                for (int j = 0; j < 40; ++j) {
                    uint32_t s = ws[j];
                    if (!(keyed && (s & 0xFF000000u))) wd[j] = Expected(mode, wd[j], s & kRgb, a);
                }
                std::vector<uint32_t> got = start;
                blend::kCopyRow[mode][keyed](got.data() + 10 + shift, got.data() + 10, 40, a);
                EXPECT_EQ(got, want) << "copy, shift " << shift;
                got = start;
                blend::kIndexedRow[mode][keyed](got.data() + 10 + shift, got.data() + 10,
                                                cols.data(), 40, a);
                EXPECT_EQ(got, want) << "stretch, shift " << shift;
            }
        }
    }
}

}  // namespace
