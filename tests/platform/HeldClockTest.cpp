// The process clock held by a pause or an overlay.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/headless/HeadlessStart.h"

namespace {

// The held clock: time spent while it is held never reaches the game, and
// the first read after the release repeats the read the hold made.
TEST(HeldClock, GoesOnWhereItStopped) {
    StartHeadlessPlatform("frames 100\n");
    const int before = ReadProcessClock();
    PresentFrame();
    const int stopped = ReadProcessClock();
    EXPECT_EQ(stopped, before + 16);
    PresentFrame();
    HoldProcessClock();
    for (int i = 0; i < 10; ++i) PresentFrame();
    EXPECT_EQ(ReadProcessClock(), stopped + 16) << "held";
    ReleaseProcessClock();
    EXPECT_EQ(ReadProcessClock(), stopped + 16) << "the hold's own read, once more";
    PresentFrame();
    EXPECT_EQ(ReadProcessClock(), stopped + 32);
    EXPECT_EQ(ReadProcessClock(), stopped + 33) << "a read without a frame moves on 1 ms";
    StopHeadlessPlatform();
}

}  // namespace
