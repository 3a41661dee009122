// The game in a real window on a private X server: a display that goes away
// ends it at once, the window never opens larger than the screen, and the
// window's frame is remembered where it was, after fullscreen too. Skipped
// where Xvfb (or, for the frame, openbox) is not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Settings.h"
#include "tests/shell/PrivateXServer.h"

using namespace xserver;

namespace {

constexpr const char* kTitle = "Karsolde";
constexpr int kShowMs = 30000;  // the first start may wait for a busy machine
constexpr int kSettleMs = 10000;  // for the window manager and the game to place the window

#define START_SERVER(server)                                                      \
    if (FindProgram("Xvfb").empty()) GTEST_FAIL() << "Xvfb is not installed";     \
    ASSERT_TRUE((server).Running()) << "Xvfb did not start"

Settings ParsedSettings(const std::string& text, std::vector<std::string>& warnings) {
    Settings settings;
    ParseSettings(text, "karsolde.ini", settings, warnings);
    return settings;
}

// Told to close while the display is lost, as at logout: the game ends
// within moments with a failure, and the settings file is either the old one
// or a whole new one, never half of one.
TEST(SlowWindowOnXServer, ALostDisplayEndsTheGameAtOnce) {
    struct Case {
        const char* what;
        bool serverGoneFirst;  // the game is told to close only once the server has died
    } cases[] = {
        {"the server dies, then the game is told to close", true},
        {"the game is told to close as the server dies", false},
    };
    // Where the game is at that moment differs from run to run: a few rounds
    // of each.
    constexpr int kRounds = 3;
    for (int round = 0; round < 2 * kRounds; ++round) {
        const Case& c = cases[round % 2];
        SCOPED_TRACE(c.what);
        const fs::path folder = testsupport::ScratchFolder() / std::to_string(round);
        fs::create_directories(folder);
        PrivateXServer server(1280, 1024, folder);
        START_SERVER(server);
        GameRun run{folder};
        const std::string old = "window_width=1280\nwindow_height=960\nmusic_volume=40\n";
        run.WriteSettings(old);
        run.Start(server, {});
        ASSERT_TRUE(server.WaitForWindow(kTitle, kShowMs).found) << run.Log();

        if (c.serverGoneFirst) {
            server.Kill();
            server.Reap();
            kill(run.game, SIGTERM);
        } else {
            kill(run.game, SIGTERM);
            server.Kill();
            server.Reap();
        }
        const long long start = NowMilliseconds();
        const int status = WaitFor(run.game, kPromptMs);
        ASSERT_NE(status, -1) << "still running " << kPromptMs << " ms later\n" << run.Log();
        run.game = -1;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (c.serverGoneFirst) {
            EXPECT_NE(WEXITSTATUS(status), 0) << run.Log();
        }
        EXPECT_LT(NowMilliseconds() - start, kPromptMs);

        std::vector<std::string> warnings;
        const std::string text = run.ReadSettings();
        const Settings settings = ParsedSettings(text, warnings);
        EXPECT_TRUE(warnings.empty()) << text;
        EXPECT_EQ(settings.musicVolume, 40) << text;
        if (WEXITSTATUS(status) != 0) {
            EXPECT_EQ(text, old);
        }
        // Beside the settings only the start's log (platform/system/ProgramLog.h).
        for (const auto& entry : fs::directory_iterator(run.SettingsFile().parent_path())) {
            if (entry.path().filename() != "karsolde.log") {
                EXPECT_EQ(entry.path(), run.SettingsFile()) << "a file left behind";
            }
        }
    }
}

// On a 1280 x 1024 screen without a window manager: every size asked for that
// does not fit opens as the largest whole scale that does, 2x, wholly on the
// screen, and is remembered so.
TEST(SlowWindowOnXServer, AWindowLargerThanTheScreenOpensAtTheLargestScaleThatFits) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string settings;
    } cases[] = {
        {"--scale 3", {"--scale", "3"}, ""},
        {"--scale 8", {"--scale", "8"}, ""},
        {"a remembered 8x window off the top-left", {},
         "window_x=-1920\nwindow_y=-1408\nwindow_width=5120\nwindow_height=3840\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = testsupport::ScratchFolder() / std::to_string(&c - cases);
        fs::create_directories(folder);
        PrivateXServer server(1280, 1024, folder);
        START_SERVER(server);
        GameRun run{folder};
        if (!c.settings.empty()) run.WriteSettings(c.settings);
        run.Start(server, c.options);
        const WindowSeen seen = server.WaitForWindow(kTitle, kShowMs);
        ASSERT_TRUE(seen.found) << run.Log();
        EXPECT_EQ(seen.width, 1280);
        EXPECT_EQ(seen.height, 960);
        EXPECT_GE(seen.x, 0);
        EXPECT_GE(seen.y, 0);
        EXPECT_LE(seen.x + seen.width, 1280);
        EXPECT_LE(seen.y + seen.height, 1024);

        ASSERT_TRUE(run.Close()) << run.Log();
        std::vector<std::string> warnings;
        const Settings settings = ParsedSettings(run.ReadSettings(), warnings);
        EXPECT_EQ(settings.windowWidth, 1280);
        EXPECT_EQ(settings.windowHeight, 960);
        EXPECT_EQ(settings.windowX, seen.x);
        EXPECT_EQ(settings.windowY, seen.y);
    }
}

// Under a window manager that draws a title bar and edges, on a 1280 x 1024
// screen where 2x fits only without them: the window opens at the largest
// whole scale whose window, frame and all, lies on the screen, and the next
// plain start opens it so again.
TEST(SlowWindowOnXServer, UnderAWindowManagerTheWindowAndItsFrameFitTheScreen) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string settings;
    } cases[] = {
        {"--scale 3", {"--scale", "3"}, ""},
        {"--scale 2", {"--scale", "2"}, ""},
        {"a remembered 2x window", {}, "window_width=1280\nwindow_height=960\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = testsupport::ScratchFolder() / std::to_string(&c - cases);
        fs::create_directories(folder);
        PrivateXServer server(1280, 1024, folder);
        START_SERVER(server);
        if (!server.StartWindowManager()) GTEST_FAIL() << "openbox is not installed or did not start";
        GameRun run{folder};
        if (!c.settings.empty()) run.WriteSettings(c.settings);
        for (const char* start : {"the first start", "the next plain start"}) {
            SCOPED_TRACE(start);
            run.Start(server, start == std::string("the first start") ? c.options
                                                                        : std::vector<std::string>{});
            ASSERT_TRUE(server.WaitForWindow(kTitle, kShowMs).found) << run.Log();
            // The game fits the window to the screen again once openbox has
            // framed it: looked at until it is framed at 1x wholly on the
            // screen, or for kSettleMs.
            WindowSeen seen, frame;
            for (long long end = NowMilliseconds() + kSettleMs; NowMilliseconds() < end;
                 usleep(50000)) {
                seen = server.FindWindow(kTitle);
                frame = server.FrameOf(seen);
                if (frame.found && frame.id != seen.id && seen.width == 640 && frame.x >= 0 &&
                    frame.y >= 0 && frame.x + frame.width <= 1280 && frame.y + frame.height <= 1024)
                    break;
            }
            ASSERT_TRUE(frame.found);
            EXPECT_NE(frame.id, seen.id) << "openbox frames the window";
            EXPECT_EQ(seen.width, 640);
            EXPECT_EQ(seen.height, 480);
            EXPECT_GE(frame.x, 0);
            EXPECT_GE(frame.y, 0);
            EXPECT_LE(frame.x + frame.width, 1280) << frame.x << " + " << frame.width;
            EXPECT_LE(frame.y + frame.height, 1024) << frame.y << " + " << frame.height;

            ASSERT_TRUE(run.Close()) << run.Log();
            std::vector<std::string> warnings;
            const std::string text = run.ReadSettings();
            const Settings settings = ParsedSettings(text, warnings);
            EXPECT_EQ(settings.windowWidth, 640) << text;
            EXPECT_EQ(settings.windowHeight, 480) << text;
            EXPECT_EQ(settings.windowX, frame.x) << text;
            EXPECT_EQ(settings.windowY, frame.y) << text;
        }
    }
}

// Under a window manager that draws a title bar: the frame's place is
// remembered, whether the game closes in a window or in fullscreen, and a
// maximised window is remembered as maximised at its own size.
TEST(SlowWindowOnXServer, TheFramesPlaceIsRememberedAfterFullscreenAndMaximised) {
    struct Case {
        const char* what;
        const char* mode;
        bool pressF11;  // the player switches to fullscreen in the window
        bool fullscreen, maximized;  // as remembered
    } cases[] = {
        {"closed in a window", "", false, false, false},
        {"closed in fullscreen after F11", "", true, true, false},
        {"started and closed in fullscreen", "fullscreen=1\n", false, true, false},
        {"closed maximised", "maximized=1\n", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = testsupport::ScratchFolder() / std::to_string(&c - cases);
        fs::create_directories(folder);
        PrivateXServer server(1280, 1024, folder);
        START_SERVER(server);
        if (!server.StartWindowManager()) GTEST_FAIL() << "openbox is not installed or did not start";
        GameRun run{folder};
        run.WriteSettings("window_x=200\nwindow_y=150\nwindow_width=640\nwindow_height=480\n" +
                          std::string(c.mode));
        run.Start(server, {});
        const WindowSeen seen = server.WaitForWindow(kTitle, kShowMs);
        ASSERT_TRUE(seen.found) << run.Log();
        usleep(500000);  // the window manager's own moves settle
        if (c.pressF11) {
            server.PressKey(seen.id, XK_F11);
            usleep(500000);
        }

        ASSERT_TRUE(run.Close()) << run.Log();
        std::vector<std::string> warnings;
        const std::string text = run.ReadSettings();
        const Settings settings = ParsedSettings(text, warnings);
        EXPECT_EQ(settings.windowX, 200) << text;
        EXPECT_EQ(settings.windowY, 150) << text;
        EXPECT_EQ(settings.windowWidth, 640) << text;
        EXPECT_EQ(settings.windowHeight, 480) << text;
        EXPECT_EQ(settings.fullscreen, c.fullscreen ? 1 : 0) << text;
        EXPECT_EQ(settings.maximized, c.maximized ? 1 : 0) << text;
    }
}

}  // namespace
