// The battle panel's click rules as the drawn panel takes them and as a copy
// of the battle takes them without drawing (the autoplayer's trials): the
// same clicks must leave both in the same state, at a button's middle and
// at the edges of its frame alike.
#include <gtest/gtest.h>

#include <memory>

#include "BattleTestKit.h"
#include "battle/Battle.h"
#include "battle/PanelLayout.h"
#include "core/Random.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"

using namespace battletest;

namespace {

class PanelLayout : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &StartHeadlessPlatform("");
        SeedRandom(5);
        Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, 5, 2)}, {{0, 7}});
        stage.waves = {MakeWave(kDortmund, 1, 1)};
        battle = std::make_unique<Battle>(MakeState({kDortmund, kBraira}), stage);
        battle->sim.StartRun(0);
        copy = std::make_unique<BattleSim>(battle->sim);
    }
    void TearDown() override {
        battle.reset();
        StopHeadlessPlatform();
    }

    // A left click at (x, y) on two drawn frames (up, then down) of the
    // battle, and the same click on the copy.
    void Click(ScreenPoint p) {
        battle->mouseX = p.x;
        battle->mouseY = p.y;
        backend->SetMouse(p.x, p.y, 0);
        battle->DrawFrame();
        backend->SetMouse(p.x, p.y, MOUSE_LEFT);
        battle->DrawFrame();
        backend->SetMouse(p.x, p.y, 0);
        ApplyLeftClick(*copy, p.x, p.y);
    }

    void ExpectSame(const char* what) const {
        const BattleSim& a = battle->sim;
        const BattleSim& b = *copy;
        EXPECT_EQ(a.panelMode, b.panelMode) << what;
        EXPECT_EQ(a.chosenType, b.chosenType) << what;
        EXPECT_EQ(a.selectedUnit, b.selectedUnit) << what;
        EXPECT_EQ(a.speedIndex, b.speedIndex) << what;
        EXPECT_EQ(a.autoWaves, b.autoWaves) << what;
        EXPECT_EQ(a.resources, b.resources) << what;
        EXPECT_EQ(CountPlaced(a.roster), CountPlaced(b.roster)) << what;
        for (int s = 0; s < kMaxUnits; ++s) {
            ASSERT_EQ(a.roster.units[s] == nullptr, b.roster.units[s] == nullptr) << what;
            if (a.roster.units[s]) {
                EXPECT_EQ(a.roster.units[s]->level, b.roster.units[s]->level) << what;
            }
        }
    }

    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Battle> battle;
    std::unique_ptr<BattleSim> copy;
};

TEST_F(PanelLayout, DrawnPanelAndCopyTakeTheSameClicks) {
    const ScreenRect top = SpeedButton(3);
    const ScreenRect slot = SlotRect(1);
    struct Step {
        const char* what;
        ScreenPoint at;
    };
    const Step steps[] = {
        {"speed button's frame", {top.x + 1, top.y + 10}},
        {"top speed", Middle(top)},
        {"slot's edge", {slot.x, slot.y + 16}},
        {"second slot", Middle(slot)},
        {"first slot", Middle(SlotRect(0))},
        {"the road, not buildable", CellMiddle(7, 7)},
        {"ground beside the road", CellMiddle(5, 6)},
        {"next wave while placing", Middle(kNextWaveButton)},
        {"the placed unit, while placing", CellMiddle(5, 6)},
    };
    for (const Step& step : steps) {
        Click(step.at);
        ExpectSame(step.what);
    }
    EXPECT_EQ(copy->speedIndex, 3);
    EXPECT_TRUE(copy->autoWaves);
    EXPECT_EQ(CountPlaced(copy->roster), 1);

    battle->sim.Cancel(battle->sim.panelMode);
    copy->Cancel(copy->panelMode);
    const Step commands[] = {
        {"select the unit", CellMiddle(5, 6)},
        {"upgrade's frame", {kUpgradeButton.x + kUpgradeButton.w - 1, kUpgradeButton.y + 10}},
        {"upgrade", Middle(kUpgradeButton)},
        {"recall", Middle(kRecallButton)},
    };
    for (const Step& step : commands) {
        Click(step.at);
        ExpectSame(step.what);
    }
    EXPECT_EQ(CountPlaced(copy->roster), 0);
}

}  // namespace

// The wave strip moves by itself while a next wave is to come: it stands
// from the last pass up to WaveStripMovesAt and has moved there, at every
// speed, on either side of the timer's middle, up to the launch.
TEST(WaveStrip, MovesFirstWhereItSaysItWill) {
    for (int speed = 0; speed < kSpeedCount; ++speed) {
        SeedRandom(1);
        BattleSim sim = MakeSim(MakeStage(OpenMap(), {MakeFacility(14, 7, 100, 0)}, {{0, 7}}));
        sim.waves = {MakeWave(kBraira, 1, 1), MakeWave(kBraira, 1, 1)};
        sim.waveTypes = {kBraira, kBraira};
        sim.SetSpeed(speed);
        sim.PressNextWave();
        sim.RunWaveTimers(1000);  // the first launch
        const int period = kWaveTimerMs / sim.SpeedFactor();
        for (const int now : {1000, 1001, 1000 + period / 2 - 7, 1000 + period / 2, 1000 + period - 3}) {
            sim.now = now;
            const int shift = WaveStripNow(sim).shift;
            const int moves = WaveStripMovesAt(sim);
            ASSERT_GT(moves, now);
            ASSERT_LE(moves, sim.nextWaveTime + 1);
            for (int clock = now + 1; clock < moves; ++clock) {
                sim.now = clock;
                ASSERT_EQ(WaveStripNow(sim).shift, shift) << speed << ": from " << now << " at " << clock;
            }
            sim.now = moves;
            if (moves <= sim.nextWaveTime) {
                EXPECT_NE(WaveStripNow(sim).shift, shift) << speed << ": from " << now << " at " << moves;
            }
        }
        // The last wave launched: the strip stands.
        sim.now = 1000 + period + 1;
        sim.RunWaveTimers(sim.now);
        EXPECT_EQ(WaveStripMovesAt(sim), BattleSim::kNever) << speed;
    }
}
