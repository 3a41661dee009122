// The pad's focus through the program's key handling, on screens the watch
// shows: where it starts, where each direction takes it, held directions and
// the stick repeating, A and B as clicks, and the mouse taking the pointer
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleSim.h"
#include "battle/PanelLayout.h"
#include "content/ExamTable.h"
#include "content/UnitTable.h"

#include "core/GameState.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "platform/PadNames.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessStart.h"
#include "shell/PadFocus.h"
#include "shell/ProgramKeys.h"
#include "screens/ScreenButtons.h"

namespace {

struct Seen {
    ScreenPoint pointer;
    int buttons;
    int clock;  // as the screen reads it after the pump
};

// A screen of `scene` that only presents frames; what the game reads of its
// pointer on each frame.
class PadFocusTest : public ::testing::Test {
protected:
    GameState state = NewGameState();
    std::vector<Seen> seen;

    void Play(int scene, const std::string& script, const BattleSim* battle = nullptr) {
        ResetPadFocus();
        StartHeadlessPlatform(script);
        SetPumpHook(HandleProgramKeys);
        gameWatch.sceneId = scene;
        gameWatch.state = &state;
        gameWatch.battle = battle;
        while (PumpMessages() != -1) {
            Seen now{};
            ReadMousePosition(&now.pointer.x, &now.pointer.y);
            now.buttons = ReadMouseButtons();
            now.clock = ReadProcessClock();
            seen.push_back(now);
            PresentFrame();
        }
        gameWatch = GameWatch{};
        SetPumpHook(nullptr);
        StopHeadlessPlatform();
    }
    // Where the pointer stood on each frame (the first after the script's
    // lines before its first "frames").
    ScreenPoint At(size_t frame) const { return seen.at(frame).pointer; }
};

bool Same(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

TEST_F(PadFocusTest, DirectionsGoToTheNearestButtonAndTheMouseTakesThePointerBack) {
    const ScreenPoint newGame = Middle(title_buttons::kNewGame);
    const ScreenPoint resume = Middle(title_buttons::kContinue);
    Play(SCENE_TITLE,
         "move 5 6\nframes 1\n"
         "pad Left\nframes 1\n"   // the main action first
         "pad Down\nframes 1\n"   // the button below
         "pad Down\nframes 1\n"   // none below it: it stays
         "pad Up\nframes 1\n"
         "pad A\nframes 1\nframes 1\n"
         "move 7 8\nframes 1\n");
    ASSERT_GE(seen.size(), 8u);
    EXPECT_TRUE(Same(At(0), {5, 6})) << "no pad yet: the mouse";
    EXPECT_TRUE(Same(At(1), newGame));
    EXPECT_TRUE(Same(At(2), resume));
    EXPECT_TRUE(Same(At(3), resume));
    EXPECT_TRUE(Same(At(4), newGame));
    EXPECT_EQ(seen[4].buttons, 0);
    EXPECT_EQ(seen[5].buttons, MOUSE_LEFT) << "A clicks at the focus";
    EXPECT_TRUE(Same(At(5), newGame));
    EXPECT_EQ(seen[6].buttons, 0) << "and lets go";
    EXPECT_TRUE(Same(At(7), {7, 8})) << "the mouse moved: its pointer again";
}

// The store's rows, one under the other: a held D-pad moves on after a
// pause, then steadily; the stick does as the D-pad.
TEST_F(PadFocusTest, AHeldDirectionOrStickRepeats) {
    auto row = [](int r) { return RowMiddle(facility_buttons::kStoreList, r); };
    struct Case {
        std::string hold, release;
    };
    for (const auto& [hold, release] : {Case{"pad-down Down\n", "pad-up Down\n"},
                                        Case{"pad-axis lefty 30000\n", "pad-axis lefty 0\n"}}) {
        seen.clear();
        Play(SCENE_STORE, "pad Up\nframes 1\n" + hold + "frames 10\nframes 20\n" + release +
                              "frames 30\n");
        ASSERT_GE(seen.size(), 60u) << hold;
        EXPECT_TRUE(Same(At(0), row(0))) << hold << "the first row";
        EXPECT_TRUE(Same(At(1), row(1))) << hold << "one step at once";
        EXPECT_TRUE(Same(At(15), row(1))) << hold << "then a pause";
        EXPECT_TRUE(Same(At(22), row(2))) << hold << "then on";
        EXPECT_GT(At(31).y, row(3).y - 1) << hold << "and on, more often";
        EXPECT_TRUE(Same(At(60), At(31))) << hold << "let go, it stays";
    }
}

// B presses the screen's back button, or clicks the right button where
// there is none.
TEST_F(PadFocusTest, BGoesBack) {
    Play(SCENE_STORE, "pad B\nframes 1\nframes 1\n");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(Same(At(0), Middle(facility_buttons::kBack)));
    EXPECT_EQ(seen[0].buttons, MOUSE_LEFT);
    EXPECT_EQ(seen[1].buttons, 0);
    seen.clear();
    Play(SCENE_TITLE, "pad B\nframes 1\nframes 1\n");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].buttons, MOUSE_RIGHT);
}

// The presses PadFocusRoute gives, played through the key handling, take
// the focus to every place of a screen: from where it has not been yet (the
// first press only puts it on the screen), and on from there. A battle's
// field and panel share the places.
TEST_F(PadFocusTest, ARouteTakesTheFocusToEveryPlace) {
    const BattleSim battle(state, BuildExamTable()[0], BuildUnitTable());
    struct Case {
        int scene;
        const BattleSim* battle;
        std::vector<ScreenPoint> targets;
    };
    const std::vector<Case> cases = {
        {SCENE_STORE, nullptr,
         {RowMiddle(facility_buttons::kStoreList, 3), Middle(facility_buttons::kBack),
          Middle(facility_buttons::kStoreNextPage), RowMiddle(facility_buttons::kStoreList, 0)}},
        {SCENE_REQUEST_OFFICE, &battle,
         {Middle(SpeedButton(3)), CellMiddle(0, 0), Middle(SlotRect(5)), CellMiddle(14, 14),
          Middle(kNextWaveButton), CellMiddle(7, 7)}},
    };
    for (const Case& c : cases) {
        std::string script = "frames 1\n";
        ResetPadFocus();
        gameWatch.sceneId = c.scene;
        gameWatch.state = &state;
        gameWatch.battle = c.battle;
        // Each route from where the one before left the focus: worked out on
        // a focus that went there by the same presses.
        for (const ScreenPoint& to : c.targets) {
            std::vector<int> presses;
            std::string name;
            ASSERT_TRUE(PadFocusRoute(to, presses, name)) << to.x << "," << to.y;
            EXPECT_FALSE(presses.empty()) << to.x << "," << to.y << ": the focus was elsewhere";
            for (int press : presses) {
                script += "pad " + PadButtonName(press) + "\n";
                TakePadFocusEvent({PadEvent::ButtonDown, press, 0});
                TakePadFocusEvent({PadEvent::ButtonUp, press, 0});
            }
            script += "frames 1\n";
            std::vector<int> none;
            ASSERT_TRUE(PadFocusRoute(to, none, name));
            EXPECT_TRUE(none.empty()) << to.x << "," << to.y << ": there already";
        }
        seen.clear();
        const int scene = c.scene;
        const BattleSim* shown = c.battle;
        Play(scene, script, shown);
        ASSERT_GE(seen.size(), c.targets.size() + 1);
        for (size_t i = 0; i < c.targets.size(); ++i)
            EXPECT_TRUE(Same(At(i + 1), c.targets[i])) << c.targets[i].x << "," << c.targets[i].y;
    }
}

// A D-pad press let go in the same pump leaves the clock alone: the headless
// clock moves on a read between frames, so a press that read it would put
// a replay's battle out of step with the same battle played by mouse.
TEST_F(PadFocusTest, APressLetGoAtOnceLeavesTheClockAlone) {
    Play(SCENE_STORE, "frames 3\n");
    const std::vector<Seen> still = seen;
    seen.clear();
    Play(SCENE_STORE, "frames 1\npad Down\npad Down\nframes 1\npad Up\nframes 1\n");
    ASSERT_EQ(seen.size(), still.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].clock, still[i].clock) << "frame " << i;
    EXPECT_TRUE(Same(At(1), RowMiddle(facility_buttons::kStoreList, 1))) << "the presses were taken";
}

}  // namespace
