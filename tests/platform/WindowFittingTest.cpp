// The window never opens or is remembered larger than the usable part of its
// display or out of reach: the wanted sizes from --scale and the settings
// file, remembered places that no longer lie on a screen, and the frame the
// window manager draws around the client area.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/FrameScaling.h"
#include "platform/system/WindowFitting.h"

namespace {

// 1280 x 1024 with a 24-pixel panel at the top.
const DisplayArea kSmall{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}};
// 1920 x 1080 to the right of it, no panel.
const DisplayArea kWide{{1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}};
const FrameBorders kNoFrame{};
const FrameBorders kFrame{20, 1, 1, 1};  // a title bar and thin edges

WindowPlacement Placed(int x, int y, int w, int h) {
    WindowPlacement p;
    p.placed = true;
    p.x = x, p.y = y, p.width = w, p.height = h;
    return p;
}

WindowPlacement Centred(int w, int h) {
    WindowPlacement p;
    p.width = w, p.height = h;
    return p;
}

TEST(WindowFitting, SizesAndPlacesFitTheUsableAreaOfTheirDisplay) {
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        FrameBorders borders;
        WindowPlacement fitted;
    } cases[] = {
        {"1x centred stays", Centred(640, 480), {kSmall}, kFrame, Centred(640, 480)},
        {"a resized window that fits stays", Placed(200, 150, 1000, 700), {kSmall}, kFrame,
         Placed(200, 150, 1000, 700)},
        {"--scale 2 fits without a frame", Centred(1280, 960), {kSmall}, kNoFrame, Centred(1280, 960)},
        {"--scale 2 fits with a title bar and thin edges where they fit too", Centred(1280, 960),
         {{{0, 0, 1282, 1024}, {0, 24, 1282, 981}}}, kFrame, Centred(1280, 960)},
        {"--scale 2 whose thin edges would hang over is 1x", Centred(1280, 960), {kSmall}, kFrame,
         Centred(640, 480)},
        {"--scale 2 a pixel too tall with its frame is 1x", Centred(1280, 960),
         {{{0, 0, 1282, 1024}, {0, 24, 1282, 980}}}, kFrame, Centred(640, 480)},
        {"--scale 3 under openbox on a bare 1280 x 1024 is 1x", Centred(1920, 1440),
         {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}}, FrameBorders{23, 2, 6, 2},
         Centred(640, 480)},
        {"--scale 2 without room for the title bar is 1x", Centred(1280, 960),
         {{{0, 0, 1280, 1024}, {0, 54, 1280, 970}}}, kFrame, Centred(640, 480)},
        {"--scale 3 becomes 2x", Centred(1920, 1440), {kSmall}, kNoFrame, Centred(1280, 960)},
        {"--scale 8 becomes 2x", Centred(5120, 3840), {kSmall}, kNoFrame, Centred(1280, 960)},
        {"too wide only", Placed(0, 24, 1600, 500), {kSmall}, kNoFrame, Placed(0, 24, 1280, 960)},
        {"a huge remembered size", Placed(0, 0, 16384, 16384), {kSmall}, kFrame,
         Placed(0, 24, 640, 480)},
        {"a screen smaller than 1x keeps 4:3", Centred(640, 480),
         {{{0, 0, 640, 480}, {0, 0, 640, 480}}}, kFrame, Centred(612, 459)},
        {"never below a quarter", Centred(640, 480), {{{0, 0, 100, 80}, {0, 0, 100, 80}}},
         kNoFrame, Centred(160, 120)},
        {"--scale 8 placed off the top-left", Placed(-1920, -1408, 5120, 3840), {kSmall}, kFrame,
         Placed(0, 24, 640, 480)},
        {"under the panel moves below it", Placed(300, 0, 640, 480), {kSmall}, kFrame,
         Placed(300, 24, 640, 480)},
        {"hanging off the bottom-right moves in", Placed(1000, 900, 640, 480), {kSmall}, kFrame,
         Placed(638, 523, 640, 480)},
        {"on no display opens centred", Placed(-5000, 3000, 800, 600), {kSmall}, kFrame,
         Centred(800, 600)},
        {"the second display takes the window", Placed(1300, 100, 1920, 1440), {kSmall, kWide},
         kNoFrame, Placed(1300, 100, 1280, 960)},
        {"the display holding most of it wins", Placed(1000, 100, 640, 480), {kSmall, kWide},
         kFrame, Placed(1280, 100, 640, 480)},
        {"centred sizes fit the first display", Centred(1920, 1440), {kSmall, kWide}, kNoFrame,
         Centred(1280, 960)},
        {"no display known changes nothing", Placed(-1920, -1408, 5120, 3840), {}, kFrame,
         Placed(-1920, -1408, 5120, 3840)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement got = FitWindow(c.wanted, c.displays, c.borders);
        EXPECT_EQ(got.placed, c.fitted.placed);
        if (c.fitted.placed) {
            EXPECT_EQ(got.x, c.fitted.x);
            EXPECT_EQ(got.y, c.fitted.y);
        }
        EXPECT_EQ(got.width, c.fitted.width);
        EXPECT_EQ(got.height, c.fitted.height);
        // Fitting what was fitted changes nothing, so a remembered window opens as it closed.
        const WindowPlacement again = FitWindow(got, c.displays, c.borders);
        EXPECT_EQ(again.placed, got.placed);
        EXPECT_EQ(again.x, got.x);
        EXPECT_EQ(again.y, got.y);
        EXPECT_EQ(again.width, got.width);
        EXPECT_EQ(again.height, got.height);
    }
}

// What the settings offer and what a window opens at follow one rule: the
// largest scale that fits is kept by FitWindow, and one more is not.
TEST(WindowFitting, TheLargestFittingScaleIsTheLargestSizeFitWindowKeeps) {
    struct Case {
        const char* what;
        ScreenArea usable;
        FrameBorders borders;
        int scale;
    } cases[] = {
        {"1280 x 1000 without a frame", kSmall.usable, kNoFrame, 2},
        {"1280 x 1000 with thin edges", kSmall.usable, kFrame, 1},
        {"2x and its frame to the pixel", {0, 24, 1282, 981}, kFrame, 2},
        {"a full-HD screen", kWide.usable, kFrame, 2},
        {"a 4K screen", {0, 0, 3840, 2160}, kFrame, 4},
        {"a screen smaller than 1x", {0, 0, 640, 480}, kFrame, 0},
        {"a frame larger than the screen", {0, 0, 640, 480}, FrameBorders{600, 400, 600, 400}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LargestFittingScale(c.usable, c.borders), c.scale);
        const std::vector<DisplayArea> display = {{c.usable, c.usable}};
        for (int scale = std::max(1, c.scale); scale <= c.scale + 1; ++scale) {
            const WindowPlacement got = FitWindow(Centred(640 * scale, 480 * scale), display, c.borders);
            EXPECT_EQ(got.width == 640 * scale, scale <= c.scale) << scale << "x";
        }
    }
}

// A window whose frame fills is as large as its screen's room allows,
// whatever size it had: the frame's own filling size (FillFrame) in the
// room less the window's frame, a whole factor where it loses little, cut
// to exactly 4:3 so that the frame fills it: FillFrame of the window is the
// window.
TEST(WindowFitting, AFillingWindowTakesTheLargestRoomKeeping4To3) {
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        FrameBorders borders;
        WindowPlacement fitted;
    } cases[] = {
        {"1x on 1280 x 1000 with thin edges: the width decides", Centred(640, 480), {kSmall}, kFrame,
         Centred(1276, 957)},
        {"a handheld's 1280 x 800 under a thicker frame: 1033 x 775 cut to 1032 x 774",
         Centred(640, 480), {{{0, 0, 1280, 800}, {0, 0, 1280, 800}}}, FrameBorders{21, 2, 4, 2},
         Centred(1032, 774)},
        {"a handheld's 1280 x 800 under openbox: the height decides", Centred(640, 480),
         {{{0, 0, 1280, 800}, {0, 0, 1280, 800}}}, FrameBorders{23, 2, 6, 2}, Centred(1028, 771)},
        {"full HD keeps 2x", Placed(1400, 20, 640, 480), {kSmall, kWide}, kNoFrame,
         Placed(1400, 20, 1280, 960)},
        {"a larger window shrinks to the room", Centred(5120, 3840), {kSmall}, kNoFrame,
         Centred(1280, 960)},
        {"a place kept on the screen", Placed(900, 500, 640, 480), {kSmall}, kFrame,
         Placed(2, 46, 1276, 957)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement wanted = c.wanted;
        wanted.scale = FrameScale::Fill;
        const WindowPlacement got = FitWindow(wanted, c.displays, c.borders);
        EXPECT_EQ(got.placed, c.fitted.placed);
        EXPECT_EQ(got.x, c.fitted.x);
        EXPECT_EQ(got.y, c.fitted.y);
        EXPECT_EQ(got.width, c.fitted.width);
        EXPECT_EQ(got.height, c.fitted.height);
        EXPECT_EQ(got.scale, FrameScale::Fill);
        const FrameRect inside = FillFrame(got.width, got.height);
        EXPECT_EQ(inside.w, got.width);
        EXPECT_EQ(inside.h, got.height);
    }
}

TEST(WindowFitting, FullscreenAndMaximisedAreKept) {
    WindowPlacement wanted = Placed(-1920, -1408, 5120, 3840);
    wanted.fullscreen = true;
    wanted.maximized = true;
    const WindowPlacement got = FitWindow(wanted, {kSmall}, kFrame);
    EXPECT_TRUE(got.fullscreen);
    EXPECT_TRUE(got.maximized);
    EXPECT_EQ(got.width, 640);
}

}  // namespace
