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

// The smallest box holding every pixel that is not black; none when the
// grab failed (the window was being resized as it was read).
Bounds PictureBounds(const std::vector<uint32_t>& pixels, int width, int height) {
    if (pixels.size() != static_cast<size_t>(width) * height) return {};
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
    // Open once the panel's black covers the sky at frame pixel (450, 100).
    const size_t panel = static_cast<size_t>(ScreenY(100)) * kScreenW + ScreenX(450);
    bool open = false;
    for (long long end = NowMilliseconds() + kSettleMs; !open && NowMilliseconds() < end; usleep(50000)) {
        const std::vector<uint32_t> pixels = server.Grab(seen.id, kScreenW, kScreenH);
        open = pixels.size() > panel && pixels[panel] == 0;
    }
    ASSERT_TRUE(open) << "F2 opened the settings";
    const ScreenRect down = settings_buttons::VolumeDown(settings_buttons::kMusic);
    const int x = ScreenX(down.x + down.w / 2), y = ScreenY(down.y + down.h / 2);
    server.ClickAt(seen.id, x, y);
    usleep(500000);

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

// In a window, --scale fill makes the window the largest 4:3 window that
// fits the screen with openbox's frame round it (on 1280 x 800 the height
// decides), the picture fills it, and the choice is kept for the next start.
TEST(SlowFillOnXServer, AFillingWindowIsTheLargestThatFitsWithItsFrame) {
    if (FindProgram("Xvfb").empty()) GTEST_FAIL() << "Xvfb is not installed";
    const fs::path folder = testsupport::ScratchFolder();
    PrivateXServer server(kScreenW, kScreenH, folder);
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    if (!server.StartWindowManager()) GTEST_FAIL() << "openbox is not installed or did not start";
    GameRun run{folder};
    run.Start(server, {"--scale", "fill"});
    ASSERT_TRUE(server.WaitForWindow(kTitle, kShowMs).found) << run.Log();
    // Looked at until openbox has framed it, the game has fitted it to the
    // frame's room and drawn it so, or for kSettleMs.
    WindowSeen seen, frame;
    Bounds drawn;
    for (long long end = NowMilliseconds() + kSettleMs; NowMilliseconds() < end; usleep(100000)) {
        seen = server.FindWindow(kTitle);
        frame = server.FrameOf(seen);
        if (!frame.found || frame.id == seen.id || frame.height <= kScreenH - 3) continue;
        drawn = PictureBounds(server.Grab(seen.id, seen.width, seen.height), seen.width, seen.height);
        if (drawn.right - drawn.left == seen.width) break;
    }
    ASSERT_TRUE(frame.found);
    EXPECT_NE(frame.id, seen.id) << "openbox frames the window";
    // The screen's whole height, but for the pixels an exact 4:3 cuts off.
    EXPECT_GT(frame.height, kScreenH - 3) << "the frame takes the screen's height";
    EXPECT_LE(frame.height, kScreenH);
    EXPECT_EQ(seen.width * 3, seen.height * 4) << seen.width << " x " << seen.height;
    EXPECT_GE(frame.x, 0);
    EXPECT_LE(frame.x + frame.width, kScreenW);
    EXPECT_EQ(drawn.right - drawn.left, seen.width) << "the picture fills the window";
    EXPECT_EQ(drawn.bottom - drawn.top, seen.height);

    ASSERT_TRUE(run.Close()) << run.Log();
    std::vector<std::string> warnings;
    const std::string text = run.ReadSettings();
    Settings settings;
    ParseSettings(text, "karsolde.ini", settings, warnings);
    EXPECT_EQ(settings.scale, "fill") << text;
    EXPECT_EQ(settings.windowHeight, seen.height) << text;
}

}  // namespace
