// Fonts and text: sizes, widths, where glyphs land, outline, cache, blends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "platform/render/Surface.h"
#include "tests/support/Pixels.h"

namespace {

// Draws text into the BACK surface through the platform calls and judges the result by the pixels
// read back and by the widths and return codes. The fixture starts every test from a reset
// framebuffer with BACK as the target and releases it afterwards. A test makes a font handle,
// draws with it, then looks at the extent of the changed pixels or at a copy of the whole frame.
// Extents are taken against a known background, so a test that measures a second drawing clears
// the target or paints it over first.
constexpr uint32_t kWhite = 0xFFFFFF;

using testsupport::CountColour;
using testsupport::IsLit;

// Starts inside out, so the first differing pixel sets all four edges: one pixel at (5, 7) gives
// 5, 7, 6, 8. If nothing differs it stays so, and a check such as x1 >= 100 or x2 <= 107 then
// passes on an empty drawing; pair such checks with one on count or on a least extent.
struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;  // x2, y2 excluded
    int count = 0;
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes first and the target is chosen after it, the same order as wherever a test
        // resets again. Frame and Changed read BACK, so text drawn to another target would go
        // unseen by them.
        framebuffer::Reset();
        SetDrawTarget(BACK);
    }
    void TearDown() override { framebuffer::Release(); }

    // A copy, so it outlives the next clear and can be compared with a later drawing. Rows follow
    // one another without gaps: pixel (x, y) is at y * kScreenWidth + x.
    static std::vector<uint32_t> Frame() {
        const uint32_t* p = framebuffer::SurfacePixels(BACK);
        return std::vector<uint32_t>(p, p + kScreenWidth * kScreenHeight);
    }

    // The bounding box of the BACK pixels that differ from `background`.
    static Box Changed(uint32_t background = 0) {
        Box b;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                if (framebuffer::ReadPixel(BACK, x, y) == background) continue;
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x + 1);
                b.y2 = std::max(b.y2, y + 1);
                ++b.count;
            }
        }
        return b;
    }
};

TEST_F(TextTest, FontHandlesKnowTheirSize) {
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
    // The face name need not be a known one; a handle comes back all the same.
    int g = CreateFontToHandle("any face at all", 12, 5, FONT_PLAIN);
    ASSERT_GE(f, 0);
    ASSERT_GE(g, 0);
    EXPECT_NE(f, g);
    EXPECT_EQ(QueryFontSize(f), 14);
    EXPECT_EQ(QueryFontSize(g), 12);
    EXPECT_EQ(DeleteFontHandle(f), 0);
    // A deleted handle answers as an unknown one does, and deleting it twice is an error return,
    // not a crash.
    EXPECT_EQ(QueryFontSize(f), -1);
    EXPECT_EQ(DeleteFontHandle(f), -1);
    EXPECT_EQ(QueryFontSize(-1), -1);
    EXPECT_EQ(CreateFontToHandle("x", 0, 6, 0), -1);
}

TEST_F(TextTest, FullWidthGlyphsAreSizeWideHalfWidthHalfAsWide) {
    const int sizes[] = {12, 13, 14, 16};
    const int halfWidths[] = {6, 7, 7, 8};  // rounded advances of IPA Mincho
    for (int i = 0; i < 4; ++i) {
        int n = sizes[i];
        for (int type : {FONT_PLAIN, FONT_OUTLINED}) {
            int f = CreateFontToHandle("ＭＳ 明朝", n, 6, type);
            EXPECT_EQ(TextWidthWithFont("あ", 2, f), n) << n;
            EXPECT_EQ(TextWidthWithFont("依頼紹介所", 10, f), 5 * n) << n;
            EXPECT_EQ(TextWidthWithFont("Ⅲ", 2, f), n) << n;  // CP932 87 56: two columns
            EXPECT_EQ(TextWidthWithFont("A", 1, f), halfWidths[i]) << n;
            EXPECT_EQ(TextWidthWithFont("1234", 4, f), 4 * halfWidths[i]) << n;
            // The second argument counts columns, not characters: three kana of two columns and
            // two half-width signs of one make 8. At size 13 the width is 3 * 13 + 2 * 7 = 53.
            EXPECT_EQ(TextWidthWithFont("ランク:9", 8, f), 3 * n + 2 * halfWidths[i]) << n;
        }
    }
}

TEST_F(TextTest, WidthCountsOnlyTheGivenColumns) {
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_PLAIN);
    EXPECT_EQ(TextWidthWithFont("あいう", 4, f), 28);
    EXPECT_EQ(TextWidthWithFont("あいう", 3, f), 14);  // a character cut in half is dropped
    EXPECT_EQ(TextWidthWithFont("あいう", 100, f), 42);  // stops at the end
    EXPECT_EQ(TextWidthWithFont("abc", 0, f), 0);
    EXPECT_EQ(TextWidthWithFont("", 5, f), 0);
    // A bad handle gives -1, which keeps it apart from the 0 of an empty text.
    EXPECT_EQ(TextWidthWithFont("abc", 3, -1), -1);
    EXPECT_EQ(TextWidthWithFont("abc", 3, 4242), -1);
}

TEST_F(TextTest, PlainTextLiesInItsLineBox) {
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_PLAIN);
    const char* text = "依頼紹介所へ行く Ab1";
    // 100 is more columns than the text has, so all of it is measured: eight full-width characters
    // and four half-width ones, 8 * 14 + 4 * 7 = 140.
    int w = TextWidthWithFont(text, 100, f);
    DrawTextWithFont(100, 200, text, kWhite, f);
    Box b = Changed();
    EXPECT_GT(b.count, 100);
    EXPECT_GE(b.x1, 100);
    EXPECT_GE(b.y1, 200);
    EXPECT_LE(b.x2, 100 + w);
    EXPECT_LE(b.y2, 200 + 14 + 1);  // descenders may reach one pixel below the box
    // The ink must also come near both ends of the measured width; without these two checks a text
    // cut short would pass.
    EXPECT_LE(b.x1, 102);
    EXPECT_GE(b.x2, 100 + w - 4);
    // Glyph cores carry the colour itself.
    EXPECT_GT(CountColour(Frame(), {100, 200, 100 + w, 214}, kWhite), 50);
}

// The bars of '_' and '￣' are thin enough for the hinting to wipe them out
// at some sizes; they still draw, in the fill colour, low or high in their own
// cell, and the letters around them stay as they are.
TEST_F(TextTest, ThinBarsDrawAtEverySize) {
    struct Case {
        const char* name;
        const char* text;
        // Must take as many columns as text does, or the letters after the bar would shift and the
        // comparison outside the cell would fail.
        const char* withSpace;  // the bar's place left blank
        int barColumns;
        bool low;
    };
    const Case cases[] = {
        {"_", "SDL2_ttf", "SDL2 ttf", 1, true},
        {"￣", "SDL2￣ttf", "SDL2　ttf", 2, false},  // '　' in its place
    };
    for (const Case& c : cases) {
        for (int size : {12, 14, 16, 20}) {
            for (int type : {FONT_PLAIN, FONT_OUTLINED}) {
                SCOPED_TRACE(testing::Message() << c.name << " " << size << " type " << type);
                int f = CreateFontToHandle("ＭＳ 明朝", size, 6, type);
                // Both texts begin with the four half-width columns of "SDL2", so the bar's cell
                // starts after column 4. At size 12 that is x = 124, and the cell ends at 130 for
                // '_' and at 136 for '￣'.
                const int left = 100 + TextWidthWithFont(c.text, 4, f);
                const int right = 100 + TextWidthWithFont(c.text, 4 + c.barColumns, f);
                ClearDrawTarget();
                DrawTextWithFont(100, 100, c.withSpace, kWhite, f);
                const std::vector<uint32_t> spaced = Frame();
                ClearDrawTarget();
                DrawTextWithFont(100, 100, c.text, kWhite, f);
                const std::vector<uint32_t> joined = Frame();

                int bar = 0;
                // The rows reach beyond the line box on both sides, so a bar that landed too high
                // or too low is still found and checked.
                for (int y = 90; y < 100 + size + 4; ++y) {
                    for (int x = left; x < right; ++x) {
                        if (!IsLit(joined[y * kScreenWidth + x])) continue;
                        ++bar;
                        if (c.low) {
                            EXPECT_GE(y, 100 + size / 2) << x;
                        } else {
                            EXPECT_LT(y, 100 + size / 2) << x;
                        }
                    }
                }
                // One row of pixels across the cell is enough, less two for gaps at its ends: at
                // size 12, 4 pixels for '_' and 10 for '￣'.
                EXPECT_GE(bar, right - left - 2);
                for (int y = 0; y < kScreenHeight; ++y) {
                    for (int x = 0; x < kScreenWidth; ++x) {
                        // One pixel more than the cell is skipped on each side, since a bar's
                        // outline may reach that far.
                        if (x >= left - 1 && x <= right) continue;
                        ASSERT_EQ(joined[y * kScreenWidth + x], spaced[y * kScreenWidth + x])
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(TextTest, OutlinedTextHasABlackEdge) {
    // The ground is neither black nor the text colour, so edge and fill can both be counted
    // against it.
    DrawRectangle(0, 0, 640, 480, 0x336699, 1);
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
    DrawTextWithFont(50, 50, "依頼", 0xFFFF00, f);
    Box b = Changed(0x336699);
    EXPECT_GE(b.x1, 49);
    EXPECT_GE(b.y1, 49);
    // Two characters of 14 are 28 wide; the edge may add one pixel on each side, hence 49 to 79
    // across and 49 to 65 down.
    EXPECT_LE(b.x2, 50 + 28 + 1);
    EXPECT_LE(b.y2, 50 + 14 + 1);
    EXPECT_GT(CountColour(Frame(), {45, 45, 85, 70}, 0), 30);
    EXPECT_GT(CountColour(Frame(), {45, 45, 85, 70}, 0xFFFF00), 20);
    // The edge colour can be chosen.
    ClearDrawTarget();
    DrawTextWithFont(50, 50, "依頼", 0xFFFF00, f, 0xFF0000);
    EXPECT_GT(CountColour(Frame(), {45, 45, 85, 70}, 0xFF0000), 30);
}

// Glyphs are 1-bit at every size the game uses: each pixel is the background,
// the text colour or (outlined) the edge colour, and the edge is exactly the
// pixels next to a glyph pixel (eight neighbours) that are not glyph pixels.
TEST_F(TextTest, GlyphPixelsAreWholeAndTheEdgeHugsThem) {
    constexpr uint32_t kGround = 0x336699, kInk = 0xFFFF00, kRim = 0x000000;
    const char* text = "依頼紹介所 Lv.12 +3 回避 Ⅲ-改 ｶﾅ SDL2_ttf";
    for (int size : {10, 12, 13, 14, 16, 20}) {
        for (int type : {FONT_PLAIN, FONT_OUTLINED}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " type " << type);
            DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kGround, 1);
            const int f = CreateFontToHandle("ＭＳ 明朝", size, 5, type);
            DrawTextWithFont(20, 20, text, kInk, f);
            const std::vector<uint32_t> frame = Frame();
            auto at = [&](int x, int y) { return frame[size_t(y) * kScreenWidth + x]; };
            int ink = 0, rim = 0;
            // The outermost pixels are left out so that all eight neighbours read below lie inside
            // the frame.
            for (int y = 1; y + 1 < kScreenHeight; ++y) {
                for (int x = 1; x + 1 < kScreenWidth; ++x) {
                    const uint32_t p = at(x, y);
                    ASSERT_TRUE(p == kGround || p == kInk || (type == FONT_OUTLINED && p == kRim))
                        << std::hex << p << " at " << std::dec << x << "," << y;
                    ink += p == kInk;
                    rim += p == kRim;
                    if (type != FONT_OUTLINED || p == kInk) continue;
                    bool nextToInk = false;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) nextToInk |= at(x + dx, y + dy) == kInk;
                    }
                    // Checks both ways: an edge pixel with no glyph pixel beside it fails, and so
                    // does a background pixel that touches one.
                    ASSERT_EQ(p == kRim, nextToInk) << x << "," << y;
                }
            }
            EXPECT_GT(ink, 20 * size);
            if (type == FONT_OUTLINED) {
                // Strokes are thin, so the edge around them takes more pixels than the strokes
                // themselves.
                EXPECT_GT(rim, ink);
            }
        }
    }
}

TEST_F(TextTest, DrawingIsDeterministicAndCached) {
    int f = CreateFontToHandle("ＭＳ 明朝", 13, 5, FONT_PLAIN);
    DrawTextWithFont(10, 10, "データがありません", kWhite, f);
    std::vector<uint32_t> first = Frame();
    ClearDrawTarget();
    int g = CreateFontToHandle("ＭＳ 明朝", 13, 5, FONT_PLAIN);  // same face, same cache entry
    DrawTextWithFont(10, 10, "データがありません", kWhite, g);
    EXPECT_EQ(Frame(), first);
    framebuffer::Reset();  // a fresh start renders the same pixels
    SetDrawTarget(BACK);
    // The font is made anew after the reset; the handles from before it are not used again.
    f = CreateFontToHandle("ＭＳ 明朝", 13, 5, FONT_PLAIN);
    DrawTextWithFont(10, 10, "データがありません", kWhite, f);
    EXPECT_EQ(Frame(), first);
}

TEST_F(TextTest, FormattedTextDrawsThePrintedString) {
    int f = CreateFontToHandle("ＭＳ 明朝", 12, 5, FONT_PLAIN);
    DrawFormattedTextWithFont(5, 5, kWhite, f, "依頼金%dGを得ました", 1234);
    std::vector<uint32_t> formatted = Frame();
    ClearDrawTarget();
    DrawTextWithFont(5, 5, "依頼金1234Gを得ました", kWhite, f);
    EXPECT_EQ(Frame(), formatted);
}

TEST_F(TextTest, DefaultFontStartsAtSixteenAndFollowsTheSetters) {
    DrawTextDefaultFont(0, 0, "ああ", kWhite);
    Box b16 = Changed();
    // Two characters at size 16 span up to 32 pixels, at size 12 up to 24, so more than 24 rules
    // out the smaller size.
    EXPECT_GT(b16.x2, 24);
    EXPECT_LE(b16.x2, 32);
    EXPECT_LE(b16.y2, 16);
    EXPECT_GT(b16.y2, 12);
    ClearDrawTarget();
    SetDefaultFontSize(12);
    SetDefaultFontThickness(5);
    DrawTextDefaultFont(0, 0, "ああ", kWhite);
    Box b12 = Changed();
    EXPECT_LE(b12.x2, 24);
    EXPECT_GT(b12.x2, 18);
    EXPECT_LE(b12.y2, 12);
    // Thickness 8 and above draws bolder glyphs.
    ClearDrawTarget();
    SetDefaultFontThickness(9);
    DrawTextDefaultFont(0, 0, "ああ", kWhite);
    // Both drawings have size 12 and the same text, so more pixels can come only from the
    // thickness.
    EXPECT_GT(Changed().count, b12.count);
}

TEST_F(TextTest, TextIsClippedAndBlended) {
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_PLAIN);
    // The text starts at x = 100 and would run to 156; the clip leaves it the seven pixel columns
    // 100 to 106.
    SetClipArea(0, 0, 107, 480);
    DrawTextWithFont(100, 100, "ああああ", kWhite, f);
    Box b = Changed();
    EXPECT_GT(b.count, 0);
    EXPECT_LE(b.x2, 107);
    // These three reach past the screen's edges or lie far outside it. Their pixels are not
    // checked; the calls just have to return.
    DrawTextWithFont(-5, -5, "ああああ", kWhite, f);
    DrawTextWithFont(630, 475, "ああああ", kWhite, f);
    DrawTextWithFont(100000, -100000, "ああああ", kWhite, f);
    SetDrawTarget(BACK);
    ClearDrawTarget();
    SetBlendMode(BLEND_ALPHA, 128);
    DrawTextWithFont(0, 0, "■", kWhite, f);  // a full block: solid pixels
    uint32_t middle = framebuffer::ReadPixel(BACK, 7, 7);
    // White at 128 of 255 over black gives about 128, and the equal red and blue show that the
    // channels are blended alike.
    EXPECT_NEAR(int(middle & 255), 128, 2);
    EXPECT_EQ(middle & 255, (middle >> 16) & 255);
}

TEST_F(TextTest, TextDrawsOnImageTargets) {
    int image = MakeOffscreenImage(64, 32);
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_PLAIN);
    SetDrawTarget(image);
    DrawTextWithFont(2, 2, "■", 0x00FF00, f);
    // (9, 9) is 7 pixels into the 14-pixel block drawn at (2, 2), well away from its borders. The
    // same spot on BACK must stay black.
    EXPECT_EQ(framebuffer::ReadPixel(image, 9, 9), 0x00FF00u);
    EXPECT_EQ(framebuffer::ReadPixel(BACK, 9, 9), 0u);
}

TEST_F(TextTest, MinusOneFontsAndEmptyStringsDrawNothing) {
    EXPECT_EQ(DrawTextWithFont(0, 0, "abc", kWhite, -1), -1);
    EXPECT_EQ(DrawFormattedTextWithFont(0, 0, kWhite, 77, "%d", 5), -1);
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_PLAIN);
    DrawTextWithFont(0, 0, "", kWhite, f);
    DrawTextWithFont(0, 0, nullptr, kWhite, f);
    DrawTextDefaultFont(0, 0, "", kWhite);
    EXPECT_EQ(Changed().count, 0);
}

TEST_F(TextTest, MissingFontFileDrawsNothingSilently) {
    // The missing path has to be in place while Reset runs. It is replaced before any font is
    // made, yet the text below is still expected to find no glyphs.
    text::UseFontFileForTesting("/nonexistent/font.ttf");
    framebuffer::Reset();
    text::UseFontFileForTesting("");
    SetDrawTarget(BACK);
    int f = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
    ASSERT_GE(f, 0);
    EXPECT_EQ(QueryFontSize(f), 14);
    // The handle itself is valid, so the width is 0 and not the -1 of an unknown font.
    EXPECT_EQ(TextWidthWithFont("あいう", 6, f), 0);
    DrawTextWithFont(10, 10, "あいう", kWhite, f);
    DrawTextDefaultFont(10, 10, "abc", kWhite);
    EXPECT_EQ(Changed().count, 0);
}

TEST_F(TextTest, ManyDifferentStringsKeepWorking) {
    int f = CreateFontToHandle("ＭＳ 明朝", 12, 5, FONT_PLAIN);
    for (int i = 0; i < 3000; ++i) {
        DrawFormattedTextWithFont(0, 0, kWhite, f, "%d", i);
        // The temporary string lives until the call returns, so its pointer is good for this call
        // alone.
        TextWidthWithFont(std::to_string(i).c_str(), 10, f);
    }
    ClearDrawTarget();
    // "12" was drawn early in the loop, with thousands of other strings after it; it must still
    // draw and measure as two half-width digits of 6.
    DrawTextWithFont(0, 0, "12", kWhite, f);
    EXPECT_GT(Changed().count, 0);
    EXPECT_EQ(TextWidthWithFont("12", 2, f), 12);
}

}  // namespace
