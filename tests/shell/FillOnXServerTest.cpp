// The game in fullscreen on a handheld's 1280 x 800 screen (a private X
// server under openbox): with no scale chosen, 1x would leave 70 % of the
// screen black, so the frame fills the screen's height, and a click lands on
// the button drawn under it. Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/SettingsOverlay.h"
#include "shell/Settings.h"
#include "tests/shell/PrivateXServer.h"

using namespace xserver;

namespace {

constexpr const char* kTitle = "Karsolde";
constexpr int kShowMs = 30000;    // the first start may wait for a busy machine
constexpr int kSettleMs = 10000;  // for the window manager to make it fullscreen and the game to draw
constexpr int kScreenW = 1280, kScreenH = 800;

struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom just outside
};

// The smallest box holding every pixel that is not black.
Bounds PictureBounds(const std::vector<uint32_t>& pixels, int width, int height) {
    Bounds b{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<size_t>(y) * width + x] == 0) continue;
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x + 1);
            b.bottom = std::max(b.bottom, y + 1);
        }
    }
    return b;
}

// The filled frame on 1280 x 800: 800 / 480 = 5/3 of the frame's pixels,
// 1066 x 800, centred.
constexpr int kFrameX = 107, kFrameW = 1066, kFrameH = 800;

// A frame pixel's middle, on the screen.
int ScreenX(int frameX) { return kFrameX + (2 * frameX + 1) * kFrameW / 1280; }
int ScreenY(int frameY) { return (2 * frameY + 1) * kFrameH / 960; }

TEST(SlowFillOnXServer, AHandheldsScreenIsFilledAndClicksLandWhereTheButtonsAreDrawn) {
    if (FindProgram("Xvfb").empty()) GTEST_FAIL() << "Xvfb is not installed";
    const fs::path folder = testsupport::ScratchFolder();
    PrivateXServer server(kScreenW, kScreenH, folder);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    if (!server.StartWindowManager()) GTEST_FAIL() << "openbox is not installed or did not start";
    GameRun run{folder};
    run.WriteSettings("fullscreen=1\nmusic_volume=100\n");
    run.Start(server, {});
    ASSERT_TRUE(server.WaitForWindow(kTitle, kShowMs).found) << run.Log();

    // Looked at until the window covers the screen and the picture has its
    // filled size, or for kSettleMs.
    WindowSeen seen;
    Bounds drawn;
    for (long long end = NowMilliseconds() + kSettleMs; NowMilliseconds() < end; usleep(100000)) {
        seen = server.FindWindow(kTitle);
        if (!seen.found || seen.width != kScreenW || seen.height != kScreenH) continue;
        drawn = PictureBounds(server.Grab(seen.id, kScreenW, kScreenH), kScreenW, kScreenH);
        if (drawn.right - drawn.left == kFrameW) break;
    }
    ASSERT_EQ(seen.width, kScreenW) << "fullscreen";
    ASSERT_EQ(seen.height, kScreenH);
    EXPECT_EQ(drawn.left, kFrameX);
    EXPECT_EQ(drawn.right, kFrameX + kFrameW);
    EXPECT_EQ(drawn.top, 0);
    EXPECT_EQ(drawn.bottom, kFrameH);

    // The settings, and a click on the music's "-" where it is drawn.
    server.PressKey(seen.id, XK_F2);
    usleep(500000);
    const ScreenRect down = settings_buttons::VolumeDown(settings_buttons::kMusic);
    const int x = ScreenX(down.x + down.w / 2), y = ScreenY(down.y + down.h / 2);
    server.ClickAt(seen.id, x, y);
    usleep(300000);

    ASSERT_TRUE(run.Close()) << run.Log();
    std::vector<std::string> warnings;
    const std::string text = run.ReadSettings();
    Settings settings;
    ParseSettings(text, "karsolde.ini", settings, warnings);
    EXPECT_TRUE(warnings.empty()) << text;
    EXPECT_EQ(settings.musicVolume, 90) << "the click at " << x << ", " << y
                                        << " lowered the music\n" << text;
    EXPECT_EQ(settings.fullscreen, 1) << text;
    EXPECT_EQ(settings.scale, "") << "no scale was chosen\n" << text;
}

}  // namespace
