// The process clock held by a pause or an overlay.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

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

// A rest until the frame's next change: on the virtual clock nothing rests
// and nothing moves (a replay plays as it did); a backend that rests is
// asked on its own clock, held time and all, and a change that never comes
// stays never.
class RestingBackend : public HeadlessBackend {
public:
    RestingBackend() : HeadlessBackend(ReplayScript{}) { SetKeepOpenAtScriptEnd(true); }
    bool IdleUntilChange(int due, int change) override {
        asked.push_back({due, change});
        return true;
    }
    std::vector<std::pair<int, int>> asked;
};

TEST(HeldClock, ARestUntilTheNextChangeIsAskedOnTheBackendsClock) {
    StartHeadlessPlatform("frames 100\n");
    PresentFrame();
    const int before = ReadProcessClock();
    EXPECT_EQ(IdleUntilChange(before + 50, before + 5000), 0);
    EXPECT_EQ(ReadProcessClock(), before + 1) << "only the read's own millisecond";
    StopHeadlessPlatform();

    auto owned = std::make_unique<RestingBackend>();
    RestingBackend& backend = *owned;
    UseBackend(std::move(owned));
    InitKit();
    PresentFrame();
    HoldProcessClock();
    for (int i = 0; i < 10; ++i) PresentFrame();  // 160 ms the game never sees
    ReleaseProcessClock();
    const int clock = ReadProcessClock();
    EXPECT_EQ(IdleUntilChange(clock + 50, clock + 5000), 1);
    EXPECT_EQ(IdleUntilChange(clock + 50, INT_MAX), 1);
    ASSERT_EQ(backend.asked.size(), 2u);
    EXPECT_EQ(backend.asked[0], std::make_pair(clock + 210, clock + 5160));
    EXPECT_EQ(backend.asked[1], std::make_pair(clock + 210, INT_MAX));
    EndKit();
}

}  // namespace
