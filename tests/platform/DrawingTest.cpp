// Pixel tests of the software framebuffer: shapes, clip, blend modes, images.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "tests/support/Files.h"
#include "tests/support/Pixels.h"

namespace {

// Colours are 0xRRGGBB with the top byte zero, the form ReadPixel returns for an opaque pixel, so
// the tests compare the two directly.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
// What ReadPixel gives for a transparent image pixel. The set top byte keeps it apart from opaque
// black, which reads as 0; several image tests depend on that difference.
constexpr uint32_t kTransparentPixel = 0xFF000000;

// Each test writes its pictures in a folder of its own: CTest runs tests
// side by side, and a sprite one test writes must not be another's.
class DrawingTest : public ::testing::Test {
protected:
    // The folder changes first, so that relative names such as sprite.bmp land in this test's
    // scratch folder. Reset leaves FRONT as the target, so BACK has to be selected after it or Px
    // and Count would look at the wrong surface.
    void SetUp() override {
        std::filesystem::current_path(testsupport::ScratchFolder());
        // Tests leave blend modes, clip areas and a changed transparent colour behind. When
        // several run in one process, the plain fills and black-keyed sprites of the next test
        // depend on this call restoring the defaults.
        framebuffer::Reset();
        SetDrawTarget(BACK);
    }
    void TearDown() override {
        framebuffer::Release();
        std::filesystem::current_path(home);
    }

    static uint32_t Px(int x, int y) { return framebuffer::ReadPixel(BACK, x, y); }

    // Initialised when the fixture is constructed, which is before SetUp changes the folder, so
    // TearDown can go back to where the process started.
    const std::filesystem::path home = std::filesystem::current_path();

    // Number of BACK pixels of the given colour.
    static int Count(uint32_t colour) {
        // Reads BACK as one unbroken run of kScreenWidth * kScreenHeight pixels, with no padding
        // between rows. It needs existing surfaces: after Release the pointer is null.
        const uint32_t* p = framebuffer::SurfacePixels(BACK);
        return testsupport::CountColour(testsupport::Frame(p, p + kScreenWidth * kScreenHeight),
                                        {0, 0, kScreenWidth, kScreenHeight}, colour);
    }

    // Writes a BMP of w x h pixels given as 0xRRGGBB, row by row.
    static std::string WriteBmp(const std::string& name, int w, int h,
                                const std::vector<uint32_t>& pixels) {
        // RGB24 stores the bytes of a pixel in memory as red, green, blue, whatever the machine's
        // byte order, which is why the loop writes single bytes and not a packed integer.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // `pixels` must hold at least w * h entries; nothing here checks its length.
                uint32_t c = pixels[size_t(y) * w + x];
                // Rows are stepped by pitch and not by w * 3, because SDL may pad the end of a
                // row.
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                // The cast keeps the low eight bits of each shift: 0x112233 becomes the bytes
                // 0x11, 0x22, 0x33.
                p[0] = uint8_t(c >> 16);
                p[1] = uint8_t(c >> 8);
                p[2] = uint8_t(c);
            }
        }
        SDL_SaveBMP(s, name.c_str());
        SDL_FreeSurface(s);
        // Handing the name back lets a test write the file and load it in one expression.
        return name;
    }

    // A 4 x 2 picture: black (transparent by default) in the corners.
    static std::string Sprite() {
        // Apart from the two black corners every pixel has a colour of its own, so a draw that is
        // off by a column or a row, or mirrored, shows up as a wrong value.
        return WriteBmp("sprite.bmp", 4, 2,
                        {0x000000, 0x112233, 0x445566, 0x000000,  //
                         0xFFFFFF, 0x778899, 0xAABBCC, 0xFF0000});
    }
};

// --- surfaces and targets ---------------------------------------------------

TEST_F(DrawingTest, ResetGivesBlackSurfacesAndFrontAsTarget) {
    ASSERT_NE(framebuffer::SurfacePixels(BACK), nullptr);
    ASSERT_NE(framebuffer::SurfacePixels(FRONT), nullptr);
    // No image has been made yet, so handle 1 names nothing and has no pixels.
    EXPECT_EQ(framebuffer::SurfacePixels(1), nullptr);
    EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
    framebuffer::Reset();  // the draw target is FRONT again
    // SetUp had selected BACK. The pixel must now appear in FRONT while BACK stays black, which
    // shows that Reset also resets the target.
    DrawRectangle(0, 0, 1, 1, kWhite, 1);
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 0, 0), kWhite);
    EXPECT_EQ(Px(0, 0), 0u);
}

TEST_F(DrawingTest, ResetAndReleaseCanRepeatAndNothingCrashesWithoutThem) {
    // The first call frees what SetUp created, the second runs with nothing left to free. TearDown
    // later adds one more Release.
    framebuffer::Release();
    framebuffer::Release();
    EXPECT_EQ(framebuffer::SurfacePixels(BACK), nullptr);
    EXPECT_EQ(DrawRectangle(0, 0, 10, 10, kWhite, 1), 0);
    EXPECT_EQ(LoadImageFile("sprite.bmp"), -1);
    EXPECT_EQ(MakeOffscreenImage(4, 4), -1);
    // These two have no result to compare; the point is that they return although no surface
    // exists.
    DrawImage(0, 0, 1, 1);
    DrawTextDefaultFont(0, 0, "abc", kWhite);
    EXPECT_EQ(framebuffer::ReadPixel(BACK, 0, 0), 0u);
    // Reset runs again here without a Release in between. Each round has to select BACK anew,
    // since Reset puts the target back to FRONT.
    for (int i = 0; i < 5; ++i) {
        framebuffer::Reset();
        SetDrawTarget(BACK);
        DrawRectangle(0, 0, 10, 10, kWhite, 1);
        EXPECT_EQ(Px(5, 5), kWhite);
    }
}

TEST_F(DrawingTest, ClearDrawTargetBlackensTheWholeTarget) {
    DrawRectangle(0, 0, 640, 480, kWhite, 1);
    // The clip is set after the white fill, which would otherwise cover just 100 pixels. Clearing
    // has to ignore the clip and reach the whole surface.
    SetClipArea(0, 0, 10, 10);
    ClearDrawTarget();
    EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
}

TEST_F(DrawingTest, CopyBackToFrontCopiesEveryPixel) {
    DrawRectangle(10, 10, 20, 20, kRed, 1);
    framebuffer::CopyBackToFront();
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 15, 15), kRed);
    // The rectangle covers x 10 to 19, so x = 25 lies outside it and is copied as black.
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 25, 15), 0u);
}

TEST_F(DrawingTest, UnknownTargetDrawsNothing) {
    // A bad handle is reported, yet it still replaces the current target. Later drawing goes
    // nowhere; it does not fall back to BACK, which SetUp had selected, or to FRONT.
    EXPECT_EQ(SetDrawTarget(12345), -1);
    DrawRectangle(0, 0, 640, 480, kWhite, 1);
    SetDrawTarget(-1);
    DrawCircleShape(100, 100, 50, kWhite, 1);
    EXPECT_EQ(Count(kWhite), 0);
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), 0u);
}

// --- rectangles ---------------------------------------------------------------

TEST_F(DrawingTest, FilledRectangleExcludesRightAndBottomEdge) {
    DrawRectangle(10, 20, 14, 23, kWhite, 1);
    // The second corner is exclusive: 14 - 10 = 4 columns and 23 - 20 = 3 rows.
    EXPECT_EQ(Count(kWhite), 4 * 3);
    EXPECT_EQ(Px(10, 20), kWhite);
    EXPECT_EQ(Px(13, 22), kWhite);
    EXPECT_EQ(Px(14, 22), 0u);
    EXPECT_EQ(Px(13, 23), 0u);
    EXPECT_EQ(Px(9, 20), 0u);
    EXPECT_EQ(Px(10, 19), 0u);
}

TEST_F(DrawingTest, UnfilledRectangleIsAOnePixelOutline) {
    DrawRectangle(10, 10, 15, 14, kWhite, 0);  // pixels 10..14 x 10..13
    // Two full rows of 5, plus the two side pixels on each of rows 11 and 12: 14 in all, with no
    // corner counted twice.
    EXPECT_EQ(Count(kWhite), 2 * 5 + 2 * 2);
    for (int x = 10; x < 15; ++x) {
        EXPECT_EQ(Px(x, 10), kWhite);
        EXPECT_EQ(Px(x, 13), kWhite);
    }
    EXPECT_EQ(Px(10, 11), kWhite);
    EXPECT_EQ(Px(14, 12), kWhite);
    EXPECT_EQ(Px(11, 11), 0u);
    EXPECT_EQ(Px(13, 12), 0u);
    EXPECT_EQ(Px(15, 11), 0u);
    EXPECT_EQ(Px(12, 14), 0u);
}

TEST_F(DrawingTest, RectangleCornersInAnyOrderAndEmptyRectangles) {
    // The same rectangle as 10, 20, 14, 23 with its corners swapped, so again 4 x 3 pixels; the
    // exclusive edge belongs to the larger coordinate, not to the second argument.
    DrawRectangle(14, 23, 10, 20, kWhite, 1);
    EXPECT_EQ(Count(kWhite), 12);
    // Zero width or zero height draws nothing, and that holds for the outline too, which must not
    // shrink to a single line.
    DrawRectangle(30, 30, 30, 40, kRed, 1);
    DrawRectangle(30, 30, 40, 30, kRed, 0);
    EXPECT_EQ(Count(kRed), 0);
}

TEST_F(DrawingTest, OutOfRangeShapesAreClipped) {
    // Of this huge rectangle rows 0 and 1 are on the screen, hence two full rows.
    DrawRectangle(-1000000, -1000000, 1000000, 2, kWhite, 1);
    EXPECT_EQ(Count(kWhite), 2 * kScreenWidth);
    // The outline is cut, not moved: its left side at x = -5 and its bottom are off the screen,
    // while the top row 470 and the right side at x = 4 remain visible down to row 479.
    DrawRectangle(-5, 470, 5, 2000000000, kRed, 0);
    EXPECT_EQ(Px(0, 470), kRed);
    EXPECT_EQ(Px(4, 479), kRed);
    DrawRectangle(700, 500, 800, 600, kRed, 1);
    DrawCircleShape(-100000, 100, 1000, kRed, 1);
    DrawCircleShape(320, 240, 100000, 0x00FF00, 0);  // ring far outside
    // The ends are 4000000000 apart, more than a 32-bit int holds, so the line code has to take
    // its differences in a wider type.
    DrawLineSegment(-2000000000, -5, 2000000000, 5, 0x0000FF, 1);
    DrawLineSegment(-2000000000, 100, 2000000000, 100, 0x0000FF, 3);
    EXPECT_EQ(Px(320, 100), 0x0000FFu);
}

// --- circles -------------------------------------------------------------------

TEST_F(DrawingTest, FilledCircleCoversItsRadius) {
    DrawCircleShape(100, 100, 10, kWhite, 1);
    EXPECT_EQ(Px(100, 100), kWhite);
    EXPECT_EQ(Px(90, 100), kWhite);
    EXPECT_EQ(Px(110, 100), kWhite);
    EXPECT_EQ(Px(100, 90), kWhite);
    EXPECT_EQ(Px(100, 110), kWhite);
    EXPECT_EQ(Px(89, 100), 0u);
    EXPECT_EQ(Px(111, 100), 0u);
    EXPECT_EQ(Px(100, 111), 0u);
    EXPECT_EQ(Px(93, 93), kWhite);   // 7,7: 98 <= 110
    EXPECT_EQ(Px(92, 92), 0u);       // 8,8: 128 > 110
    int area = Count(kWhite);
    // r * r + r is (r + 0.5) squared less a quarter, so the disc has the area of a circle of
    // radius 10.5, about 346 pixels; the tolerance covers the jagged edge.
    EXPECT_NEAR(area, 3.14159 * 10.5 * 10.5, 15);
}

TEST_F(DrawingTest, UnfilledCircleIsARing) {
    DrawCircleShape(100, 100, 10, kWhite, 0);
    EXPECT_EQ(Px(100, 100), 0u);
    EXPECT_EQ(Px(90, 100), kWhite);
    EXPECT_EQ(Px(110, 100), kWhite);
    EXPECT_EQ(Px(100, 90), kWhite);
    EXPECT_EQ(Px(100, 110), kWhite);
    // The ring of radius 10 leaves out the disc of radius 9, whose limit is 9 * 9 + 9 = 90. At
    // distance 9 the square is 81, so this pixel belongs to the hole.
    EXPECT_EQ(Px(91, 100), 0u);
    // Every row of the ring has pixels, and it is 8-connected: no row
    // between the top and bottom lacks its left pixels.
    for (int y = 90; y <= 110; ++y) {
        int n = 0;
        for (int x = 85; x <= 115; ++x) n += Px(x, y) == kWhite;
        EXPECT_GE(n, 2) << y;
    }
}

// Pixel (x + dx, y + dy) belongs to the disc of radius r when
// dx*dx + dy*dy <= r*r + r; the ring is the disc without the disc of r - 1.
// Checked for every radius up to 130, also with the top rows clipped away.
TEST_F(DrawingTest, CirclesHoldExactlyThePixelsWithinTheirRadius) {
    for (int r = 0; r <= 130; ++r) {
        for (int filled : {1, 0}) {
            for (int clipTop : {0, 1}) {
                SCOPED_TRACE("radius " + std::to_string(r) + (filled ? " filled" : " ring") +
                             (clipTop ? " clipped" : ""));
                // Without this the pixels of the previous, often larger, disc would be counted as
                // wrong.
                ClearDrawTarget();
                // The clipped case cuts about the upper two thirds of the top half: for r = 130
                // the disc starts at row 100 and the clip at 230 - 43 - 1 = 186. Radii 0 and 1
                // lose nothing. Both centres keep the largest disc on the screen.
                const int x = 320, y = clipTop ? 230 : 240, top = clipTop ? y - r / 3 - 1 : 0;
                SetClipArea(0, top, kScreenWidth, kScreenHeight);
                DrawCircleShape(x, y, r, kWhite, filled);
                SetClipArea(0, 0, kScreenWidth, kScreenHeight);
                int wrong = 0, inside = 0;
                // The box reaches two pixels past the radius, so a disc that is slightly too large
                // is caught here as well.
                for (int py = std::max(0, y - r - 2); py <= std::min(479, y + r + 2); ++py) {
                    for (int px = std::max(0, x - r - 2); px <= std::min(639, x + r + 2); ++px) {
                        long long d = (long long)(px - x) * (px - x) + (long long)(py - y) * (py - y);
                        // For r = 10 the ring holds the pixels with 90 < d <= 110. For r = 0 it
                        // would need 0 < d <= 0, so a ring of radius zero is empty although the
                        // filled disc is one pixel.
                        bool in = d <= (long long)r * r + r && (filled || d > (long long)r * r - r);
                        in = in && py >= top;
                        inside += in;
                        wrong += (Px(px, py) == kWhite) != in;
                    }
                }
                // The assertions stop at the first bad case, and the trace set above names its
                // radius, fill and clip.
                ASSERT_EQ(wrong, 0);
                ASSERT_EQ(Count(kWhite), inside);  // nothing outside the box
            }
        }
    }
}

TEST_F(DrawingTest, CircleOfRadiusZeroIsOnePixelAndNegativeIsNothing) {
    DrawCircleShape(50, 50, 0, kWhite, 1);
    EXPECT_EQ(Count(kWhite), 1);
    EXPECT_EQ(Px(50, 50), kWhite);
    // The disc rule alone would not reject this radius: with r = -3, r * r + r is 6, which lets
    // pixels through. Negative radii have to be turned away before it is applied.
    DrawCircleShape(60, 60, -3, kRed, 1);
    EXPECT_EQ(Count(kRed), 0);
}

// --- lines ---------------------------------------------------------------------

TEST_F(DrawingTest, ThinLineOmitsItsEndPoint) {
    DrawLineSegment(10, 10, 20, 10, kWhite, 1);
    // Pixels 10 to 19. Leaving the end out lets joined segments meet without drawing the shared
    // point twice.
    EXPECT_EQ(Count(kWhite), 10);
    EXPECT_EQ(Px(10, 10), kWhite);
    EXPECT_EQ(Px(19, 10), kWhite);
    EXPECT_EQ(Px(20, 10), 0u);
    DrawLineSegment(30, 30, 35, 35, kRed, 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Px(30 + i, 30 + i), kRed);
    EXPECT_EQ(Count(kRed), 5);
    // The omitted point is the second one given, not the one with the larger coordinate: going up
    // from 50 to 40 draws 50 to 41.
    DrawLineSegment(50, 50, 50, 40, kRed, 1);  // upwards
    EXPECT_EQ(Px(50, 50), kRed);
    EXPECT_EQ(Px(50, 41), kRed);
    EXPECT_EQ(Px(50, 40), 0u);
}

TEST_F(DrawingTest, ThickLineIsThicknessWide) {
    DrawLineSegment(10, 100, 60, 100, kWhite, 2);
    for (int x = 10; x < 60; ++x) {
        int n = 0;
        // The search window is wider than the line, so the test fixes the thickness without saying
        // on which side of y = 100 the extra row falls.
        for (int y = 95; y < 105; ++y) n += Px(x, y) == kWhite;
        EXPECT_EQ(n, 2) << x;
    }
    // 50 columns of 2 pixels, so a thick line adds nothing beyond its ends and omits the end point
    // as a thin one does.
    EXPECT_EQ(Count(kWhite), 100);
    DrawLineSegment(200, 10, 200, 40, kRed, 5);
    for (int y = 10; y < 40; ++y) {
        int n = 0;
        for (int x = 190; x < 210; ++x) n += Px(x, y) == kRed;
        EXPECT_EQ(n, 5) << y;
    }
    // A diagonal thick line: pixels along it, none far from it.
    DrawLineSegment(300, 300, 400, 400, 0x00FF00, 3);
    EXPECT_EQ(Px(350, 350), 0x00FF00u);
    EXPECT_EQ(Px(351, 350), 0x00FF00u);
    // Five columns to the side is about 3.5 pixels from the diagonal at right angles, well past
    // the half thickness of 1.5. One column aside is about 0.7 and is covered.
    EXPECT_EQ(Px(355, 350), 0u);
}

// --- clip area -----------------------------------------------------------------

TEST_F(DrawingTest, ClipAreaLimitsEveryDrawing) {
    SetClipArea(100, 100, 110, 105);
    DrawRectangle(0, 0, 640, 480, kWhite, 1);
    // The clip's right and bottom bounds are exclusive, as with rectangles: x 100 to 109 and y 100
    // to 104.
    EXPECT_EQ(Count(kWhite), 10 * 5);
    EXPECT_EQ(Px(100, 100), kWhite);
    EXPECT_EQ(Px(109, 104), kWhite);
    EXPECT_EQ(Px(110, 104), 0u);
    EXPECT_EQ(Px(109, 105), 0u);
    DrawCircleShape(100, 100, 50, kRed, 1);
    DrawLineSegment(0, 102, 640, 102, 0x00FF00, 1);
    EXPECT_EQ(Px(99, 102), 0u);
    EXPECT_EQ(Px(100, 102), 0x00FF00u);
    EXPECT_EQ(Px(100, 101), kRed);
    // The circle covers the whole clip area and the line then takes one row of 10, so red 40 and
    // green 10 make up the 50. A larger sum would mean that something was drawn outside.
    EXPECT_EQ(Count(kRed) + Count(kWhite) + Count(0x00FF00), 50);
}

TEST_F(DrawingTest, SetDrawTargetResetsTheClipArea) {
    SetClipArea(0, 0, 1, 1);
    // BACK is already the target, yet selecting it again still has to widen the clip to the full
    // surface.
    SetDrawTarget(BACK);
    DrawRectangle(0, 0, 640, 480, kWhite, 1);
    EXPECT_EQ(Count(kWhite), kScreenWidth * kScreenHeight);
}

// --- blend modes ---------------------------------------------------------------

TEST_F(DrawingTest, AlphaBlendMixesByOpacity) {
    DrawRectangle(0, 0, 10, 10, 0x000000, 1);
    SetBlendMode(BLEND_ALPHA, 128);
    DrawRectangle(0, 0, 10, 10, 0xFF8040, 1);
    uint32_t p = Px(5, 5);
    // Over black, 128 of 255 leaves about half of each channel: 0xFF gives 128, 0x80 gives 64,
    // 0x40 gives 32. The tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(int(p >> 16), 128, 1);
    EXPECT_NEAR(int((p >> 8) & 255), 64, 1);
    EXPECT_NEAR(int(p & 255), 32, 1);
    SetBlendMode(BLEND_ALPHA, 255);
    DrawRectangle(20, 0, 30, 10, 0x123456, 1);
    // The two ends of the opacity range are exact: 255 gives the source colour itself, and 0 below
    // leaves the target unchanged.
    EXPECT_EQ(Px(25, 5), 0x123456u);
    SetBlendMode(BLEND_ALPHA, 0);
    DrawRectangle(20, 0, 30, 10, kWhite, 1);
    EXPECT_EQ(Px(25, 5), 0x123456u);
}

TEST_F(DrawingTest, AdditiveBlendAddsAndSaturates) {
    DrawRectangle(0, 0, 10, 10, 0x402080, 1);
    SetBlendMode(BLEND_ADD, 255);
    DrawRectangle(0, 0, 10, 10, 0x40F0C0, 1);
    // Each channel saturates by itself, without a carry into its neighbour: 0x40 + 0x40 = 0x80,
    // 0x20 + 0xF0 and 0x80 + 0xC0 both stop at 0xFF.
    EXPECT_EQ(Px(5, 5), 0x80FFFFu);
    SetBlendMode(BLEND_ADD, 128);
    DrawRectangle(20, 0, 30, 10, 0x808080, 1);
    // The opacity scales the source before it is added: 0x80 * 128 / 255 is about 64, which is
    // 0x40 on black.
    EXPECT_EQ(Px(25, 5), 0x404040u);
}

TEST_F(DrawingTest, MultiplyBlendDarkens) {
    DrawRectangle(0, 0, 10, 10, 0x80FF40, 1);
    SetBlendMode(BLEND_MULTIPLY, 255);
    DrawRectangle(0, 0, 10, 10, 0x808080, 1);
    uint32_t p = Px(5, 5);
    // Channels multiply as fractions of 255: 128 * 128 / 255 is about 64, 255 * 128 / 255 is 128,
    // and 64 * 128 / 255 is about 32.
    EXPECT_NEAR(int(p >> 16), 64, 1);
    EXPECT_NEAR(int((p >> 8) & 255), 128, 1);
    EXPECT_NEAR(int(p & 255), 32, 1);
    // Opacity 0 means no effect, not a multiplication by zero: even a black source must leave the
    // pixel as it was.
    SetBlendMode(BLEND_MULTIPLY, 0);
    DrawRectangle(0, 0, 10, 10, 0x000000, 1);
    EXPECT_EQ(Px(5, 5), p);
}

TEST_F(DrawingTest, BlendNoneRestoresPlainDrawing) {
    SetBlendMode(BLEND_ALPHA, 50);
    SetBlendMode(BLEND_NONE, 255);
    DrawRectangle(0, 0, 10, 10, 0x123456, 1);
    EXPECT_EQ(Px(5, 5), 0x123456u);
}

TEST_F(DrawingTest, BlendAppliesToImages) {
    int image = MakeOffscreenImage(4, 4);
    SetDrawTarget(image);
    // The image is filled before a blend mode is set, so it holds plain 0x808080.
    DrawRectangle(0, 0, 4, 4, 0x808080, 1);
    SetDrawTarget(BACK);
    DrawRectangle(0, 0, 10, 10, 0x404040, 1);
    SetBlendMode(BLEND_ADD, 255);
    DrawImage(0, 0, image, 0);
    EXPECT_EQ(Px(1, 1), 0xC0C0C0u);
    EXPECT_EQ(Px(5, 5), 0x404040u);
    SetBlendMode(BLEND_ALPHA, 128);
    DrawImageStretched(0, 0, 2, 2, image, 0);
    // The pixel already holds 0xC0 from the additive draw (0x40 + 0x80), and half opacity brings
    // it midway towards 0x80, to about 0xA0.
    EXPECT_NEAR(int(Px(1, 1) & 255), (0xC0 + 0x80) / 2, 1);
}

// --- images --------------------------------------------------------------------

TEST_F(DrawingTest, LoadedImageKeepsItsPixelsAndTransparency) {
    int image = LoadImageFile(Sprite().c_str());
    ASSERT_GE(image, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(framebuffer::ImageSize(image, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(framebuffer::ReadPixel(image, 0, 0), kTransparentPixel);
    EXPECT_EQ(framebuffer::ReadPixel(image, 1, 0), 0x112233u);
    EXPECT_EQ(framebuffer::ReadPixel(image, 3, 1), kRed);
    // BACK is a surface to draw on but not an image, so it has no image size, just like an invalid
    // handle.
    EXPECT_FALSE(framebuffer::ImageSize(BACK, w, h));
    EXPECT_FALSE(framebuffer::ImageSize(-1, w, h));
}

// A backend that brings a picture in only when the game waits for it, as
// the page brings its later package: the picture it was asked for is there
// by the time the load opens it; one that never comes is missing.
class ArrivingBackend : public HeadlessBackend {
public:
    explicit ArrivingBackend(std::string from) : HeadlessBackend(ReplayScript{}), from_(std::move(from)) {}
    void AwaitDataFile(const std::string& path) override {
        // Recorded before anything else, so that a file that never arrives is listed too.
        asked.push_back(path);
        // The file comes into being inside this call. A load that opened the path before waiting,
        // or without waiting, would find nothing.
        if (path == "coming.bmp") std::filesystem::copy_file(from_, path);
    }
    std::vector<std::string> asked;

private:
    // A name relative to the scratch folder, so the copy works as long as the working directory
    // stays the one the sprite was written in.
    std::string from_;
};

TEST_F(DrawingTest, APictureStillOnItsWayIsWaitedForBeforeItIsRead) {
    auto owned = std::make_unique<ArrivingBackend>(Sprite());
    // The reference is taken before ownership moves to the platform, and is used only while the
    // backend is installed.
    ArrivingBackend& backend = *owned;
    UseBackend(std::move(owned));
    const int image = LoadImageFile("coming.bmp");
    EXPECT_EQ(LoadImageFile("never.bmp"), -1);
    // Copied out because replacing the backend on the next line may destroy the object that holds
    // the list.
    const std::vector<std::string> asked = backend.asked;
    // The backend is removed before the assertion below, which can leave the test early and would
    // otherwise leave this backend installed for later tests.
    UseBackend(nullptr);
    ASSERT_GE(image, 0);
    EXPECT_EQ(framebuffer::ReadPixel(image, 1, 0), 0x112233u);
    // Exact equality also fixes the number and order of the waits: one per load, with no second
    // request for the missing file.
    EXPECT_EQ(asked, (std::vector<std::string>{"coming.bmp", "never.bmp"}));
}

TEST_F(DrawingTest, OnlyARegularFileIsLoadedAsAPictureAndAPipeNeverBlocks) {
    ::unlink("pipe.bmp");
    ASSERT_EQ(::mkfifo("pipe.bmp", 0600), 0);
    ::symlink("pipe.bmp", "link-to-pipe.bmp");
    ::symlink(Sprite().c_str(), "link-to-sprite.bmp");
    ::alarm(20);  // a read that blocks ends the test run instead of hanging it
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so the loader must not open it the ordinary way.
    EXPECT_EQ(LoadImageFile("pipe.bmp"), -1);
    EXPECT_EQ(LoadImageFile("link-to-pipe.bmp"), -1);
    EXPECT_EQ(LoadImageFile("."), -1);
    // Links are judged by what they lead to: the one to the sprite loads, the one to the pipe was
    // refused above.
    EXPECT_GE(LoadImageFile("link-to-sprite.bmp"), 0);
    ::alarm(0);
    for (const char* name : {"pipe.bmp", "link-to-pipe.bmp", "link-to-sprite.bmp"}) ::unlink(name);
}

TEST_F(DrawingTest, TransparentDrawSkipsTheKeyColourOpaqueDrawDrawsIt) {
    int image = LoadImageFile(Sprite().c_str());
    DrawRectangle(0, 0, 100, 100, kWhite, 1);
    DrawImage(10, 10, image, 1);
    EXPECT_EQ(Px(10, 10), kWhite);  // transparent corner
    EXPECT_EQ(Px(11, 10), 0x112233u);
    EXPECT_EQ(Px(13, 10), kWhite);
    EXPECT_EQ(Px(10, 11), kWhite);  // the white pixel of the sprite
    EXPECT_EQ(Px(13, 11), kRed);
    DrawImage(20, 20, image, 0);
    // Drawn opaquely, the key pixel comes out as black instead of letting the white background
    // show.
    EXPECT_EQ(Px(20, 20), 0x000000u);
    EXPECT_EQ(Px(23, 20), 0x000000u);
    EXPECT_EQ(Px(24, 20), kWhite);
}

TEST_F(DrawingTest, TransparentColourAppliesToImagesLoadedLater) {
    int blackKey = LoadImageFile(Sprite().c_str());
    // The key is applied while loading, so the image loaded before this keeps its black key; the
    // new colour counts for the next load.
    SetTransparentColor(255, 255, 255);
    int whiteKey = LoadImageFile(Sprite().c_str());
    EXPECT_EQ(framebuffer::ReadPixel(blackKey, 0, 0), kTransparentPixel);
    EXPECT_EQ(framebuffer::ReadPixel(blackKey, 0, 1), kWhite);
    EXPECT_EQ(framebuffer::ReadPixel(whiteKey, 0, 0), 0u);
    EXPECT_EQ(framebuffer::ReadPixel(whiteKey, 0, 1), kTransparentPixel);
    DrawRectangle(0, 0, 100, 100, 0x0000FF, 1);
    DrawImage(0, 0, whiteKey, 1);
    EXPECT_EQ(Px(0, 0), 0u);
    EXPECT_EQ(Px(0, 1), 0x0000FFu);
}

TEST_F(DrawingTest, MissingOrBadFilesGiveMinusOne) {
    EXPECT_EQ(LoadImageFile("no-such-file.bmp"), -1);
    FILE* f = std::fopen("bad.bmp", "wb");
    std::fputs("this is not a bitmap", f);
    // Closing flushes the buffered text, so the loader sees the whole content.
    std::fclose(f);
    EXPECT_EQ(LoadImageFile("bad.bmp"), -1);
    EXPECT_EQ(LoadImageFile(nullptr), -1);
}

TEST_F(DrawingTest, MinusOneAndUnknownImagesDrawNothing) {
    EXPECT_EQ(DrawImage(0, 0, -1, 0), -1);
    EXPECT_EQ(DrawImage(0, 0, 999, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 640, 480, -1, 0), -1);
    EXPECT_EQ(DrawImageRegion(0, 0, 0, 0, 10, 10, -1, 0), -1);
    EXPECT_EQ(CutImage(0, 0, 1, 1, -1), -1);
    EXPECT_EQ(CaptureDrawTarget(0, 0, 10, 10, -1), -1);
    EXPECT_EQ(DeleteImage(-1), -1);
    int image = LoadImageFile(Sprite().c_str());
    DeleteImage(image);
    // A deleted handle behaves like an unknown one. No image is made in between, so its number
    // cannot have been given out again.
    EXPECT_EQ(DrawImage(0, 0, image, 0), -1);
    EXPECT_EQ(DeleteImage(image), -1);
    EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
}

TEST_F(DrawingTest, ImagesAreClippedAtEveryEdge) {
    int image = MakeOffscreenImage(20, 20);
    SetDrawTarget(image);
    DrawRectangle(0, 0, 20, 20, kWhite, 1);
    SetDrawTarget(BACK);
    DrawImage(-10, -15, image, 0);
    DrawImage(630, 475, image, 0);
    DrawImage(-100, 1000, image, 0);
    // Two corners of 10 x 5 pixels are visible: columns 0 to 9 with rows 0 to 4, and columns 630
    // to 639 with rows 475 to 479. The third draw misses the screen entirely.
    EXPECT_EQ(Count(kWhite), 10 * 5 + 10 * 5);
    EXPECT_EQ(Px(9, 4), kWhite);
    EXPECT_EQ(Px(10, 4), 0u);
    EXPECT_EQ(Px(639, 479), kWhite);
}

TEST_F(DrawingTest, OffscreenImageIsADrawTargetLikeBack) {
    int image = MakeOffscreenImage(30, 20);
    ASSERT_GE(image, 0);
    EXPECT_EQ(MakeOffscreenImage(0, 10), -1);
    SetDrawTarget(image);
    ClearDrawTarget();
    DrawRectangle(5, 5, 10, 10, kRed, 1);
    DrawRectangle(-5, -5, 100, 1, kWhite, 1);  // clipped to the image
    DrawCircleShape(20, 10, 3, 0x00FF00, 1);
    // The clip leaves columns 0 and 1 of the blue line, which is why column 2 still reads black.
    // Selecting BACK further down lifts it again.
    SetClipArea(0, 0, 2, 20);
    DrawLineSegment(0, 15, 30, 15, 0x0000FF, 1);
    EXPECT_EQ(framebuffer::ReadPixel(image, 7, 7), kRed);
    EXPECT_EQ(framebuffer::ReadPixel(image, 29, 0), kWhite);
    EXPECT_EQ(framebuffer::ReadPixel(image, 20, 10), 0x00FF00u);
    EXPECT_EQ(framebuffer::ReadPixel(image, 1, 15), 0x0000FFu);
    EXPECT_EQ(framebuffer::ReadPixel(image, 2, 15), 0u);
    EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);  // BACK untouched
    SetDrawTarget(BACK);
    DrawImage(100, 100, image, 0);
    EXPECT_EQ(Px(107, 107), kRed);
    EXPECT_EQ(Px(129, 100), kWhite);
    EXPECT_EQ(Px(130, 100), 0u);
}

TEST_F(DrawingTest, CaptureCopiesTheRectangleOpaqueIntoTheImage) {
    int sprite = LoadImageFile(Sprite().c_str());
    DrawRectangle(0, 0, 640, 480, 0x0000FF, 1);
    DrawImage(50, 60, sprite, 0);  // its transparent corner is drawn black
    DrawRectangle(52, 61, 53, 62, kRed, 1);
    int image = MakeOffscreenImage(10, 10);
    // The corners are exclusive at right and bottom, so 5 x 3 pixels are copied to the image's top
    // left: target (52, 61) becomes image (2, 1).
    CaptureDrawTarget(50, 60, 55, 63, image);
    EXPECT_EQ(framebuffer::ReadPixel(image, 0, 0), 0u);  // opaque black, not transparent
    EXPECT_EQ(framebuffer::ReadPixel(image, 1, 0), 0x112233u);
    EXPECT_EQ(framebuffer::ReadPixel(image, 2, 1), kRed);
    EXPECT_EQ(framebuffer::ReadPixel(image, 4, 2), 0x0000FFu);
    EXPECT_EQ(framebuffer::ReadPixel(image, 5, 0), 0u);  // outside the rectangle
    EXPECT_EQ(framebuffer::ReadPixel(image, 0, 3), 0u);
    // A capture larger than the image or the target is cut to both.
    int big = MakeOffscreenImage(640, 480);
    CaptureDrawTarget(-10, -10, 2000, 2000, big);
    EXPECT_EQ(framebuffer::ReadPixel(big, 0, 0), 0u);
    // Cutting the rectangle does not shift it: target (0, 0) is 10 pixels into the requested area
    // and lands at image (10, 10). The sprite pixel at target (51, 60) lands at (61, 70) for the
    // same reason.
    EXPECT_EQ(framebuffer::ReadPixel(big, 10, 10), 0x0000FFu);
    EXPECT_EQ(framebuffer::ReadPixel(big, 61, 70), 0x112233u);
}

TEST_F(DrawingTest, CutImageGivesAHandleForTheRectangle) {
    int sprite = LoadImageFile(Sprite().c_str());
    // The arguments are a position and a size, not two corners: columns 1 and 2 of both rows.
    int cut = CutImage(1, 0, 2, 2, sprite);
    ASSERT_GE(cut, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(framebuffer::ImageSize(cut, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(framebuffer::ReadPixel(cut, 0, 0), 0x112233u);
    EXPECT_EQ(framebuffer::ReadPixel(cut, 1, 1), 0xAABBCCu);
    DrawImage(0, 0, cut, 1);
    EXPECT_EQ(Px(0, 0), 0x112233u);
    EXPECT_EQ(Px(1, 0), 0x445566u);
    EXPECT_EQ(Px(2, 0), 0u);
    // The cut survives the image it came from.
    DeleteImage(sprite);
    DrawImage(10, 10, cut, 0);
    EXPECT_EQ(Px(11, 11), 0xAABBCCu);
    EXPECT_EQ(CutImage(10, 10, 2, 2, cut), -1);
    EXPECT_EQ(CutImage(0, 0, 0, 2, cut), -1);
}

TEST_F(DrawingTest, RegionDrawTakesPartOfTheImage) {
    int sprite = LoadImageFile(Sprite().c_str());
    DrawRectangle(0, 0, 50, 50, kWhite, 1);
    // Target position, source position, then size: this takes columns 2 and 3 of the sprite.
    DrawImageRegion(10, 10, 2, 0, 2, 2, sprite, 1);
    EXPECT_EQ(Px(10, 10), 0x445566u);
    EXPECT_EQ(Px(11, 10), kWhite);  // transparent
    EXPECT_EQ(Px(10, 11), 0xAABBCCu);
    EXPECT_EQ(Px(11, 11), kRed);
    EXPECT_EQ(Px(12, 10), kWhite);
    // A region reaching outside the image is cut to it.
    DrawImageRegion(20, 20, 3, 1, 5, 5, sprite, 0);
    EXPECT_EQ(Px(20, 20), kRed);
    EXPECT_EQ(Px(21, 20), kWhite);
    EXPECT_EQ(Px(20, 21), kWhite);
    DrawImageRegion(30, 30, -1, -1, 2, 2, sprite, 0);
    EXPECT_EQ(Px(30, 30), kWhite);
    // Of the region starting at (-1, -1) just source pixel (0, 0) exists. It keeps its offset and
    // lands at (31, 31), drawn as opaque black; (30, 30) is left alone.
    EXPECT_EQ(Px(31, 31), 0u);
}

TEST_F(DrawingTest, StretchedDrawIsNearestNeighbour) {
    int sprite = LoadImageFile(Sprite().c_str());
    DrawImageStretched(0, 0, 8, 4, sprite, 0);  // 2x
    EXPECT_EQ(Px(2, 0), 0x112233u);
    EXPECT_EQ(Px(3, 1), 0x112233u);
    EXPECT_EQ(Px(7, 3), kRed);
    EXPECT_EQ(Px(0, 2), kWhite);
    EXPECT_EQ(Px(8, 0), 0u);
    EXPECT_EQ(Px(0, 4), 0u);
    // Transparent pixels are skipped when asked.
    DrawRectangle(100, 100, 200, 200, 0x0000FF, 1);
    DrawImageStretched(100, 100, 140, 120, sprite, 1);
    EXPECT_EQ(Px(100, 100), 0x0000FFu);
    // At ten times the size each sprite pixel is a 10 x 10 block, so offset (15, 5) falls in
    // column 1, row 0.
    EXPECT_EQ(Px(115, 105), 0x112233u);
    EXPECT_EQ(Px(139, 119), kRed);
    EXPECT_EQ(Px(140, 119), 0x0000FFu);
    // Shrinking and full-screen stretching stay inside the rectangle.
    DrawImageStretched(0, 0, 640, 480, sprite, 0);
    EXPECT_EQ(Px(639, 479), kRed);
    EXPECT_EQ(Px(0, 479), kWhite);
    ClearDrawTarget();
    DrawImageStretched(300, 300, 302, 301, sprite, 0);
    // Sampling at pixel centres: 0.5 * 4 / 2 = 1 and 1.5 * 4 / 2 = 3 for the columns, 0.5 * 2 / 1
    // = 1 for the row.
    EXPECT_EQ(Px(300, 300), 0x778899u);  // centres of columns 1 and 3, row 1
    EXPECT_EQ(Px(301, 300), kRed);
    EXPECT_EQ(Px(300, 301), 0u);
}

TEST_F(DrawingTest, StretchedDrawWithReversedCornersMirrors) {
    int sprite = LoadImageFile(Sprite().c_str());
    // The drawn area is still x 0 to 3, but source column 0 goes to x = 3 and column 3 to x = 0.
    DrawImageStretched(4, 0, 0, 2, sprite, 0);
    EXPECT_EQ(Px(3, 1), kWhite);
    EXPECT_EQ(Px(0, 1), kRed);
    EXPECT_EQ(Px(2, 0), 0x112233u);
}

}  // namespace

namespace {

TEST_F(DrawingTest, ExtremeCoordinatesNeverOverflow) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The span from small to big is 4294967295, so even a plain width needs more than 32 signed
    // bits.
    const int big = 2147483647, small = -2147483647 - 1;
    int image = MakeOffscreenImage(8, 8);
    DrawRectangle(small, small, big, big, 0x010101, 0);
    DrawRectangle(small, small, big, big, 0x020202, 1);
    DrawCircleShape(big, small, big, kRed, 1);
    DrawCircleShape(0, 0, big, kRed, 0);
    DrawLineSegment(small, small, big, big, kRed, big);
    DrawImage(big, big, image, 0);
    DrawImage(small, small, image, 1);
    // Here start plus size, big + big, also leaves the int range, so regions have to be cut
    // without forming that sum in an int.
    DrawImageRegion(big, small, small, big, big, big, image, 0);
    DrawImageRegion(0, 0, small, small, big, big, image, 0);
    DrawImageStretched(small, small, big, big, image, 0);
    CaptureDrawTarget(small, small, big, big, image);
    CutImage(big, big, big, big, image);
    DrawTextDefaultFont(big, small, "abc", kWhite);
    SetClipArea(small, small, big, big);
    DrawRectangle(0, 0, 1, 1, kRed, 1);
    EXPECT_EQ(Px(0, 0), kRed);
}

}  // namespace
