// The window backend through the platform operations, on SDL's dummy video
// driver with input pushed as SDL events: quick clicks, resting until a clock
// time, and the refusal to start without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "platform/Backend.h"
#include "platform/Platform.h"
#include "tests/support/Tier.h"

namespace {

struct SdlBackendTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        UseBackend(MakeWindowBackend());
        ASSERT_EQ(InitKit(), 0);
    }
    void TearDown() override { EndKit(); }
};

void PushButton(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = 100;
    event.button.y = 100;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void QuickClick(Uint8 button) {
    PushButton(SDL_MOUSEBUTTONDOWN, button);
    PushButton(SDL_MOUSEBUTTONUP, button);
}

TEST_F(SdlBackendTest, QuickClickBetweenTwoReadsIsSeenOnce) {
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    QuickClick(SDL_BUTTON_LEFT);
    // Pumped several times before anyone reads the buttons, as the battle
    // does between two ticks.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);  // every reader of that pass sees it
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);  // and only that pass

    // A click that comes after the pass's last read waits for the next one.
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    QuickClick(SDL_BUTTON_RIGHT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_RIGHT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
}

TEST_F(SdlBackendTest, HeldButtonReadsDownUntilReleased) {
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT) << pass;
    }
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(ReadMouseButtons(), 0);
    // Reading the position never uses up a click.
    QuickClick(SDL_BUTTON_LEFT);
    ASSERT_EQ(PumpMessages(), 0);
    int x = 0, y = 0;
    ReadMousePosition(&x, &y);
    EXPECT_EQ(ReadMouseButtons(), MOUSE_LEFT);
}

// Resting never wakes early and never oversleeps by far; how close to the
// due millisecond it wakes is measured by bench/idle_ticks.
TEST_F(SdlBackendTest, IdleUntilClockNeverWakesEarly) {
    for (int step : {3, 7, 20}) {
        const int due = ReadProcessClock() + step;
        IdleUntilClock(due);
        const int now = ReadProcessClock();
        EXPECT_GE(now, due) << step;
        EXPECT_LT(now, due + 1000) << step;
    }
    // A time long past or far ahead never keeps the loop for long.
    const int before = ReadProcessClock();
    IdleUntilClock(before - 100);
    IdleUntilClock(before + 1000000);
    EXPECT_LT(ReadProcessClock() - before, 1000);
}

// The game started without a display and without a chosen video driver
// says so and ends as a failed start, exit status 1.
TEST(SlowSdlBackendStart, NoDisplayIsAFailedStart) {
    const std::string command = "cd " + testsupport::BuildFolder().string() +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                "SDL_AUDIODRIVER=dummy timeout 20 ./karsolde 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
}

}  // namespace
