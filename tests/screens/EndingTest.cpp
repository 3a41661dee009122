// The ending: its frames (congratulation, each credit's pause, the production
// credit, the fade to black), the completion count, and the window closed
// halfway.
#include <gtest/gtest.h>

#include <cstring>

#include "CampaignKit.h"
#include "shell/ModeRegistry.h"
#include "core/SceneId.h"
#include "screens/EndingMode.h"

using namespace campaign;

namespace {

constexpr int kS = 16;                           // the credits' font size
constexpr long long kEntryFrames = 2 * kS + 481;  // i = 0 .. 2s + 480
constexpr long long kCreditsStart = 2;            // frame 1 is the congratulation
constexpr long long kProductionStart = kCreditsStart + 6 * kEntryFrames;
constexpr long long kFadeStart = kProductionStart + kS + 241;
constexpr long long kTotalFrames = kFadeStart + 480;  // the fade runs 481 frames

bool Bright(uint32_t p) {
    return ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160;
}

// First and last row holding a bright (text) pixel; -1, -1 when none.
std::pair<int, int> TextRows(const Frame& frame) {
    int first = -1, last = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (Bright(At(frame, x, y))) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

bool HasTextIn(const Frame& frame, int y1, int y2) {
    return CountPixels(frame, {0, y1, kScreenWidth, y2}, Bright) > 0;
}

class EndingTest : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_ENDING);
    void SetUp() override {
        state.rank = 10;
        state.money = 12345;
        state.cityIndex = 9;
        state.permit[9] = 1;
        state.unitStock[33] = 7;
    }
};
// The whole ending, frame by frame: the slow tier.
class SlowEndingTest : public EndingTest {};

}  // namespace

TEST_F(SlowEndingTest, RunsItsFramesThenCountsTheClearAndReturnsToTheTitle) {
    for (long long n : {1LL, kCreditsStart + kS + 240, kCreditsStart + 5 * kEntryFrames + kS + 240,
                        kFadeStart - 1, kTotalFrames}) {
        CaptureFrame(n);
    }
    Start("");  // no input: the ending runs on its own
    const GameState after = RunMode<EndingMode>(state);
    EXPECT_EQ(backend->FramesPresented(), kTotalFrames);

    EXPECT_EQ(after.clearCount, 1);
    EXPECT_EQ(after.sceneId, SCENE_TITLE);
    GameState expected = state;
    expected.clearCount = 1;
    expected.sceneId = SCENE_TITLE;
    EXPECT_EQ(0, std::memcmp(&after, &expected, sizeof after)) << "nothing else changes";

    // The congratulation is one line from y 221.
    const auto congratulation = TextRows(Captured(1));
    EXPECT_GE(congratulation.first, 221);
    EXPECT_LT(congratulation.second, 221 + 24);

    // Each credit pauses with its category at y 224 and its name at y 240.
    for (long long pause : {kCreditsStart + kS + 240, kCreditsStart + 5 * kEntryFrames + kS + 240}) {
        SCOPED_TRACE(pause);
        const Frame& frame = Captured(pause);
        const auto rows = TextRows(frame);
        EXPECT_GE(rows.first, 224);
        EXPECT_LT(rows.second, 240 + 20);
        EXPECT_TRUE(HasTextIn(frame, 224, 240));
        EXPECT_TRUE(HasTextIn(frame, 240, 256));
    }

    // The production credit stands at y 224 before the fade ...
    const auto production = TextRows(Captured(kFadeStart - 1));
    EXPECT_GE(production.first, 224);
    EXPECT_LT(production.second, 224 + 20);
    // ... and the fade ends on black.
    const Frame& last = Captured(kTotalFrames);
    ASSERT_FALSE(last.empty());
    for (uint32_t p : last) ASSERT_EQ(p, 0u);
}

TEST_F(SlowEndingTest, ASecondClearCountsTwoAndALoadedCountAtTheTopStaysThere) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{1, 2}, Case{INT32_MAX - 1, INT32_MAX}, Case{INT32_MAX, INT32_MAX}}) {
        state.clearCount = c.before;
        Start("");
        EXPECT_EQ(RunMode<EndingMode>(state).clearCount, c.after) << c.before;
        StopHeadlessPlatform();
        backend = nullptr;
    }
}

TEST_F(EndingTest, ClosingTheWindowCutsTheCreditsShort) {
    onFrame = [](HeadlessBackend& b) {
        if (b.FramesPresented() == 600) b.CloseWindow();
    };
    Start("");
    RunMode<EndingMode>(state);
    EXPECT_EQ(backend->FramesPresented(), 600);
}

TEST(CreditsTest, EveryLineFitsTheWindow) {
    StartHeadlessPlatform();
    const int font = CreateFontToHandle("ＭＳ 明朝", 16, 5, FONT_PLAIN);
    auto fits = [&](const char* text) {
        return TextWidthWithFont(text, TextColumns(text), font) <= kScreenWidth;
    };
    for (const CreditEntry& entry : kCredits) {
        EXPECT_TRUE(fits(entry.category)) << entry.category;
        EXPECT_TRUE(fits(entry.name)) << entry.name;
    }
    EXPECT_TRUE(fits(kProductionCredit));
    DeleteFontHandle(font);
    StopHeadlessPlatform();
}
