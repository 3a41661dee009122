// The window never opens or is remembered larger than the usable part of its
// display or out of reach: the wanted sizes from --scale and the settings
// file, remembered places that no longer lie on a screen, and the frame the
// window manager draws around the client area.
#include <gtest/gtest.h>

#include <vector>

#include "platform/WindowFitting.h"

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
        {"--scale 2 with a title bar and thin edges fits", Centred(1280, 960), {kSmall}, kFrame,
         Centred(1280, 960)},
        {"--scale 2 without room for the title bar is 1x", Centred(1280, 960),
         {{{0, 0, 1280, 1024}, {0, 54, 1280, 970}}}, kFrame, Centred(640, 480)},
        {"--scale 3 becomes 2x", Centred(1920, 1440), {kSmall}, kNoFrame, Centred(1280, 960)},
        {"--scale 8 becomes 2x", Centred(5120, 3840), {kSmall}, kNoFrame, Centred(1280, 960)},
        {"too wide only", Placed(0, 24, 1600, 500), {kSmall}, kNoFrame, Placed(0, 24, 1280, 960)},
        {"a huge remembered size", Placed(0, 0, 16384, 16384), {kSmall}, kFrame,
         Placed(0, 24, 1280, 960)},
        {"a screen smaller than 1x keeps 4:3", Centred(640, 480),
         {{{0, 0, 640, 480}, {0, 0, 640, 480}}}, kFrame, Centred(613, 459)},
        {"never below a quarter", Centred(640, 480), {{{0, 0, 100, 80}, {0, 0, 100, 80}}},
         kNoFrame, Centred(160, 120)},
        {"--scale 8 placed off the top-left", Placed(-1920, -1408, 5120, 3840), {kSmall}, kFrame,
         Placed(0, 24, 1280, 960)},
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

TEST(WindowFitting, FullscreenAndMaximisedAreKept) {
    WindowPlacement wanted = Placed(-1920, -1408, 5120, 3840);
    wanted.fullscreen = true;
    wanted.maximized = true;
    const WindowPlacement got = FitWindow(wanted, {kSmall}, kFrame);
    EXPECT_TRUE(got.fullscreen);
    EXPECT_TRUE(got.maximized);
    EXPECT_EQ(got.width, 1280);
}

}  // namespace
