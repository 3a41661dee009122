// The headless backend behind the platform operations: script-driven input,
// the virtual clock, screenshots, audio stand-ins and start/stop cycles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyNames.h"
#include "platform/render/Framebuffer.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "tests/support/Files.h"
#include "tests/support/PngReader.h"

namespace {

struct HeadlessTest : ::testing::Test {
    void TearDown() override { StopHeadlessPlatform(); }
};

TEST_F(HeadlessTest, ClockAdvancesByFramesWaitsAndPolls) {
    StartHeadlessPlatform();
    EXPECT_EQ(ReadProcessClock(), 0);
    EXPECT_EQ(ReadProcessClock(), 1);  // polling alone makes progress
    EXPECT_EQ(ReadProcessClock(), 2);
    PresentFrame();
    EXPECT_EQ(ReadProcessClock(), 18);  // a frame since the last read: no extra ms
    PresentFrame();
    PresentFrame();
    EXPECT_EQ(ReadProcessClock(), 50);
    WaitMilliseconds(100);
    EXPECT_EQ(ReadProcessClock(), 151);  // a wait is not a frame
    WaitMilliseconds(0);
    WaitMilliseconds(-5);
    EXPECT_EQ(ReadProcessClock(), 152);

    // A loop waiting for 1000 ms of game time by polling ends.
    int start = ReadProcessClock();
    int polls = 0;
    while (ReadProcessClock() - start < 1000) ++polls;
    EXPECT_EQ(polls, 999);
}

TEST_F(HeadlessTest, ScriptDrivesMouseFrameByFrame) {
    StartHeadlessPlatform(
        "move 10 20\n"
        "press\n"
        "frames 2\n"
        "release\n"
        "rpress\n"
        "frames 1\n"
        "click 30 40\n"
        "quit\n");
    struct Expect {
        int x, y, buttons, pump;
    } perFrame[] = {
        {10, 20, MOUSE_LEFT, 0},  // before any frame
        {10, 20, MOUSE_LEFT, 0},  // after frame 1
        {10, 20, MOUSE_RIGHT, 0},
        {30, 40, MOUSE_RIGHT, 0},  // click: moved, then one frame
        {30, 40, MOUSE_RIGHT | MOUSE_LEFT, 0},
        {30, 40, MOUSE_RIGHT, 0},
        {30, 40, MOUSE_RIGHT, -1},  // quit after the click's last frame
    };
    for (size_t frame = 0; frame < std::size(perFrame); ++frame) {
        const Expect& e = perFrame[frame];
        int x = -9, y = -9;
        ReadMousePosition(&x, &y);
        EXPECT_EQ(x, e.x) << frame;
        EXPECT_EQ(y, e.y) << frame;
        EXPECT_EQ(ReadMouseButtons(), e.buttons) << frame;
        EXPECT_EQ(PumpMessages(), e.pump) << frame;
        PresentFrame();
    }
    EXPECT_EQ(PumpMessages(), -1);  // stays closed
}

TEST_F(HeadlessTest, EndOfScriptIsAQuitButNoScriptKeepsTheWindowOpen) {
    HeadlessBackend& scripted = StartHeadlessPlatform("frames 2\n");
    EXPECT_EQ(PumpMessages(), 0);
    PresentFrame();
    EXPECT_EQ(PumpMessages(), 0);
    PresentFrame();
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_TRUE(scripted.ScriptFinished());
    StopHeadlessPlatform();

    HeadlessBackend& free = StartHeadlessPlatform();
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(PumpMessages(), 0);
        PresentFrame();
    }
    EXPECT_EQ(free.FramesPresented(), 100);
    free.CloseWindow();
    EXPECT_EQ(PumpMessages(), -1);
}

TEST_F(HeadlessTest, SeedIsTheCurrentTime) {
    StartHeadlessPlatform("seed 987654321\nframes 1\n");
    EXPECT_EQ(ReadCurrentSeconds(), 987654321);
    StopHeadlessPlatform();
    StartHeadlessPlatform();
    EXPECT_EQ(ReadCurrentSeconds(), 0);
}

TEST_F(HeadlessTest, ShotWritesTheLastPresentedFrame) {
    std::remove("shot-before.png");
    std::remove("shot-after.png");
    HeadlessBackend& backend =
        StartHeadlessPlatform("shot shot-before.png\nframes 1\nshot shot-after.png\nframes 1\n");
    SetDrawTarget(BACK);
    DrawRectangle(100, 50, 110, 60, 0xFF8000, 1);
    PresentFrame();  // frame 1: the shot after it sees the rectangle
    ClearDrawTarget();
    PresentFrame();

    int w = 0, h = 0;
    std::vector<uint32_t> before, after;
    ASSERT_TRUE(pngreader::Decode(testsupport::ReadFileBytes("shot-before.png"), w, h, before));
    ASSERT_TRUE(pngreader::Decode(testsupport::ReadFileBytes("shot-after.png"), w, h, after));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    EXPECT_EQ(before, std::vector<uint32_t>(640 * 480, 0));  // nothing shown yet: black
    EXPECT_EQ(after[50 * 640 + 100], 0xFF8000u);
    EXPECT_EQ(after[59 * 640 + 109], 0xFF8000u);
    EXPECT_EQ(after[60 * 640 + 110], 0u);
    // The backend keeps the frame shown last, the cleared one.
    EXPECT_EQ(backend.LastFrame()[50 * 640 + 100], 0u);
}

// Typed text reaches the program only while text input is on, and
// Backspace comes as a key.
TEST_F(HeadlessTest, TextIsTakenOnlyWhileTextInputIsOn) {
    HeadlessBackend& backend =
        StartHeadlessPlatform("text dropped\nframes 1\nframes 1\ntext 峠の 道\nkey Backspace\nframes 1\nframes 1\n");
    (void)backend;
    PresentFrame();
    PumpMessages();
    EXPECT_EQ(ReadTextInput(), "");
    StartTextInput();
    PresentFrame();
    PumpMessages();
    PresentFrame();
    PumpMessages();
    EXPECT_EQ(ReadTextInput(), "峠の 道");
    EXPECT_EQ(ReadTextInput(), "");
    EXPECT_EQ(ReadKeyPress(), KEY_BACKSPACE);
    StopTextInput();
}

// A tool's frame of another size: chosen between UseBackend and InitKit,
// drawn on and shot at that size, clipped to it, refused once the kit is
// open or out of range, and back to 640 x 480 with the next backend.
TEST(HeadlessFrameSize, AToolsFrameIsDrawnAndShotAtItsSize) {
    std::remove("shot-wide.png");
    ReplayScript script;
    int line = 0;
    std::string message;
    ASSERT_TRUE(ParseReplayScript("shot shot-before-wide.png\nframes 1\nshot shot-wide.png\nframes 1\n", script,
                                  line, message));
    auto owned = std::make_unique<HeadlessBackend>(std::move(script));
    HeadlessBackend& backend = *owned;
    UseBackend(std::move(owned));
    EXPECT_EQ(SetFrameSize(319, 240), -1);
    EXPECT_EQ(SetFrameSize(960, 1201), -1);
    ASSERT_EQ(SetFrameSize(960, 600), 0);
    ASSERT_EQ(InitKit(), 0);
    EXPECT_EQ(SetFrameSize(640, 480), -1);  // the kit is open
    EXPECT_EQ(FrameWidth(), 960);
    EXPECT_EQ(FrameHeight(), 600);
    SetDrawTarget(BACK);
    DrawRectangle(900, 550, 2000, 2000, 0x00FF00, 1);  // clipped to the frame
    PresentFrame();
    PresentFrame();
    int w = 0, h = 0;
    std::vector<uint32_t> before, pixels;
    ASSERT_TRUE(pngreader::Decode(testsupport::ReadFileBytes("shot-before-wide.png"), w, h, before));
    EXPECT_EQ(before, std::vector<uint32_t>(960 * 600, 0));  // nothing shown yet: black
    ASSERT_TRUE(pngreader::Decode(testsupport::ReadFileBytes("shot-wide.png"), w, h, pixels));
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 600);
    EXPECT_EQ(pixels[599 * 960 + 959], 0x00FF00u);
    EXPECT_EQ(pixels[549 * 960 + 959], 0u);
    EXPECT_EQ(backend.LastFrame().size(), 960u * 600u);
    EndKit();

    StartHeadlessPlatform();
    EXPECT_EQ(FrameWidth(), 640);
    EXPECT_EQ(FrameHeight(), 480);
    StopHeadlessPlatform();
}

// The backend keeps presented frames without copying them: drawing on FRONT
// or BACK afterwards, or shutting down, must not change a kept frame, and
// FRONT still holds what was presented until it is drawn on.
TEST_F(HeadlessTest, PresentedFramesStayAsPresented) {
    HeadlessBackend& backend = StartHeadlessPlatform();
    SetDrawTarget(BACK);
    DrawRectangle(0, 0, 10, 10, 0x112233, 1);
    PresentFrame();
    const std::vector<uint32_t> first = backend.LastFrame();
    EXPECT_EQ(first[5 * 640 + 5], 0x112233u);
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), 0x112233u);

    SetDrawTarget(FRONT);
    DrawRectangle(0, 0, 20, 20, 0x445566, 1);
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), 0x445566u);
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 15, 15), 0x445566u);
    EXPECT_EQ(backend.LastFrame(), first);
    ClearDrawTarget();
    EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), 0u);
    EXPECT_EQ(backend.LastFrame(), first);

    // Frame after frame: each one is BACK as it was when presented.
    SetDrawTarget(BACK);
    for (uint32_t colour : {0x0000FFu, 0x00FF00u, 0xFF0000u, 0x808080u}) {
        DrawRectangle(0, 0, 10, 10, colour, 1);
        PresentFrame();
        EXPECT_EQ(backend.LastFrame()[5 * 640 + 5], colour);
        EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), colour);
        DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
        EXPECT_EQ(backend.LastFrame()[5 * 640 + 5], colour);
        EXPECT_EQ(framebuffer::ReadPixel(FRONT, 5, 5), colour);
    }
    const std::vector<uint32_t> last = backend.LastFrame();
    EndKit();
    EXPECT_EQ(backend.LastFrame(), last);
}

TEST_F(HeadlessTest, SoundsNeedTheFileButNeverPlay) {
    {
        std::ofstream("beep.wav") << "not really a wave file";
    }
    HeadlessBackend& backend = StartHeadlessPlatform();
    int sound = LoadSoundFile("beep.wav");
    EXPECT_NE(sound, -1);
    EXPECT_EQ(LoadSoundFile("missing.wav"), -1);
    EXPECT_EQ(LoadSoundFile("."), -1);  // a folder is not a sound
    ::unlink("pipe.wav");
    ASSERT_EQ(::mkfifo("pipe.wav", 0600), 0);
    ::alarm(20);  // a pipe must not block: the test run ends instead
    EXPECT_EQ(LoadSoundFile("pipe.wav"), -1);
    ::alarm(0);
    ::unlink("pipe.wav");
    PlaySoundHandle(sound, PLAY_BACKGROUND);
    PlaySoundHandle(-1, PLAY_LOOP);  // ignored
    SetSoundVolume(300, sound);
    StopSoundHandle(sound);
    DeleteSoundHandle(sound);
    PlaySoundFileOnce("beep.wav", PLAY_BACKGROUND);
    PlaySoundFileOnce("missing.wav", PLAY_BACKGROUND);

    PlayMusicFile("data/mid/title.mid", PLAY_LOOP);
    EXPECT_EQ(backend.MusicPlaying(), "data/mid/title.mid");
    PlayMusicFile("data/mid/town1.mid", PLAY_BACKGROUND);  // replaces the old one
    EXPECT_EQ(backend.MusicPlaying(), "data/mid/town1.mid");
    SetMusicVolume(-4);
    StopMusicFile();
    EXPECT_EQ(backend.MusicPlaying(), "");
    std::remove("beep.wav");
}

TEST_F(HeadlessTest, StartAndStopManyTimes) {
    for (int round = 0; round < 50; ++round) {
        SetWindowCaption("round");
        HeadlessBackend& backend = StartHeadlessPlatform();
        EXPECT_EQ(backend.Caption(), "round");
        EXPECT_EQ(PumpMessages(), 0);
        PresentFrame();
        EXPECT_EQ(backend.FramesPresented(), 1);
        StopHeadlessPlatform();
        EXPECT_EQ(PumpMessages(), -1);  // closed kit
        EXPECT_EQ(EndKit(), 0);         // a second EndKit is harmless
    }
}

TEST_F(HeadlessTest, CaptionReachesTheWindowAsUtf8) {
    SetWindowCaption("Karsolde ver1.02 ");
    HeadlessBackend& backend = StartHeadlessPlatform();
    EXPECT_EQ(backend.Caption(), "Karsolde ver1.02 ");
    SetWindowCaption("防衛");  // UTF-8 in the program and for the window alike
    EXPECT_EQ(backend.Caption(), "\xE9\x98\xB2\xE8\xA1\x9B");
}

// A game that never presents a frame while the script waits for frames
// would hang the replay: the driver gives up with exit code 3. The limit is
// a thousand pumps here instead of the replay tool's million.
constexpr long long kTestStallPumps = 1000;

TEST(HeadlessStall, PumpingWithoutFramesExitsWithThree) {
    EXPECT_EXIT(
        {
            StartHeadlessPlatform("frames 5\n").SetStallLimit(kTestStallPumps);
            PresentFrame();
            for (;;) PumpMessages();
        },
        ::testing::ExitedWithCode(3), "pumped messages 1000 times without presenting a frame");
}

// Each presented frame starts the count again: twice the limit in pumps with
// a frame just before the limit every time never stalls.
TEST(HeadlessStall, PumpingWithFramesNeverStalls) {
    StartHeadlessPlatform("frames 3000000\n").SetStallLimit(kTestStallPumps);
    for (int i = 0; i < 2 * kTestStallPumps; ++i) {
        PumpMessages();
        if (i % (kTestStallPumps - 1) == 0) PresentFrame();
    }
    SUCCEED();
    StopHeadlessPlatform();
}

}  // namespace
