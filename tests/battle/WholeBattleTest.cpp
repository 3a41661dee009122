// Whole battles through the game's own loop with the headless platform: the
// clicks come from a replay script at the panel's coordinates.
#include <gtest/gtest.h>

#include <cstring>

#include "BattleTestKit.h"
#include "battle/Battle.h"
#include "battle/Panel.h"
#include "platform/headless/HeadlessStart.h"
#include "core/Random.h"
#include "tests/support/ReplayLines.h"

using namespace battletest;
using testsupport::Click;

namespace {

// One Dortmund (attack 6, walks 1 px a tick) against a 5-HP facility.
Stage OneEnemyStage() {
    // The entrance (0, 7) and the facility (14, 7) share row 7, so units on rows 6 and 8 stand
    // right beside the enemy's way.
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, 5, 2)}, {{0, 7}});
    stage.waves = {MakeWave(kDortmund, 1, 1)};
    // A bare file name; the platform is expected to report it with its folder in front, as
    // data/mid/battle2.ogg.
    stage.music = "battle2.ogg";
    return stage;
}

// What a test may still look at once the battle and the platform are gone, so everything here is
// held by value.
struct Outcome {
    GameState state;
    bool resultBoxShown = false;
    std::string musicDuringBattle;
    std::string musicAfter;
};

// Runs one battle from start to finish under the script. The platform starts before the battle is
// built and stops after it is destroyed; the outcome is filled in between, partly by the frame
// hook.
Outcome Play(const std::string& script, const GameState& start) {
    HeadlessBackend& backend = StartHeadlessPlatform(script);
    Outcome outcome;
    backend.SetFrameHook([&](HeadlessBackend& b) {
        const auto& frame = b.LastFrame();
        // The result box is recognised by three pixels, indexed as y * 640 + x: white at (180,
        // 220), black at (300, 230), and anything but white at (100, 230), so an all-white frame
        // doesn't count. The size check comes first because the indexing relies on a full 640 by
        // 480 frame. Once set, the flag stays set after the box is dismissed.
        if (frame.size() == 640u * 480u && frame[220 * 640 + 180] == 0xFFFFFF &&
            frame[230 * 640 + 300] == 0x000000 && frame[230 * 640 + 100] != 0xFFFFFF)
            outcome.resultBoxShown = true;
        // Keeps the first name that isn't empty; later frames don't overwrite it.
        if (outcome.musicDuringBattle.empty()) outcome.musicDuringBattle = b.MusicPlaying();
    });
    SeedRandom(1);
    {
        // The inner scope destroys the battle before the music is read, so musicAfter shows what
        // its destruction leaves playing, and before the platform it uses is stopped.
        auto battle = std::make_unique<Battle>(start, OneEnemyStage());
        outcome.state = battle->run();
    }
    outcome.musicAfter = backend.MusicPlaying();
    StopHeadlessPlatform();
    return outcome;
}

// Both step fields start at 1, so a battle that is broken off must still show 1 in them. The stock
// and the money give the byte comparison something to catch.
GameState StartState() {
    GameState state = MakeState({kDortmund});
    state.unitStock[kDortmund] = 5;
    state.officeStep = 1;
    state.guildStep = 1;
    state.money = 1234;
    return state;
}

// Everything but the two step fields is handed back untouched.
void ExpectOnlyStepsChanged(const GameState& before, const GameState& after, int step) {
    EXPECT_EQ(after.officeStep, step);
    EXPECT_EQ(after.guildStep, step);
    // Puts the old values back into the two step fields of a copy and compares all bytes. Any
    // other field the battle touched makes the comparison fail, including fields added to
    // GameState later.
    GameState restored = after;
    restored.officeStep = before.officeStep;
    restored.guildStep = before.guildStep;
    EXPECT_EQ(std::memcmp(&restored, &before, sizeof(GameState)), 0);
}

// Scripts and the case table below take x and y as separate numbers, so the middles are split
// here.
const int kNextWaveX = Middle(kNextWaveButton).x;
const int kNextWaveY = Middle(kNextWaveButton).y;
const int kTopSpeedX = Middle(SpeedButton(3)).x;
const int kTopSpeedY = Middle(SpeedButton(3)).y;

// One click on the slot serves both placements, because the type stays chosen until the right
// click. The cells (5, 6) and (8, 8) become the clicks (176, 208) and (272, 272).
TEST(WholeBattle, WonWithTwoUnitsPlacedBesideTheRoad) {
    const GameState start = StartState();
    std::string script;
    script += "frames 3\n";
    script += Click(Middle(SlotRect(0)));  // choose the Dortmund
    script += Click(5 * 32 + 16, 6 * 32 + 16);      // place on (5, 6)
    script += Click(8 * 32 + 16, 8 * 32 + 16);      // and on (8, 8)
    script += "rclick 300 300\n";                   // stop placing
    script += Click(kTopSpeedX, kTopSpeedY);        // 8-fold speed
    script += Click(kNextWaveX, kNextWaveY);        // first wave
    // The 400 frames have to cover the whole battle at top speed up to the result box, since the
    // click after them is meant to dismiss it.
    script += "move 300 100\nframes 400\n";
    script += Click(300, 300);                      // dismiss the result
    script += "frames 5\n";
    const Outcome outcome = Play(script, start);
    ExpectOnlyStepsChanged(start, outcome.state, kBattleWon);
    EXPECT_TRUE(outcome.resultBoxShown);
    EXPECT_EQ(outcome.musicDuringBattle, "data/mid/battle2.ogg");
    EXPECT_EQ(outcome.musicAfter, "");
}

// The winning script without its placement clicks, so the different result comes from the missing
// units alone.
TEST(WholeBattle, LostWithoutPlacingAnything) {
    const GameState start = StartState();
    std::string script;
    script += "frames 3\n";
    script += Click(kTopSpeedX, kTopSpeedY);
    script += Click(kNextWaveX, kNextWaveY);
    script += "move 300 100\nframes 400\n";
    script += Click(300, 300);
    script += "frames 5\n";
    const Outcome outcome = Play(script, start);
    ExpectOnlyStepsChanged(start, outcome.state, kBattleLost);
    EXPECT_TRUE(outcome.resultBoxShown);
}

TEST(WholeBattle, ClosingTheWindowHandsTheStateBackUnchanged) {
    const GameState start = StartState();
    // The wave is launched but the speed isn't raised, so quit arrives while the battle is still
    // undecided. Here the step fields must stay as they were too, hence the comparison of the
    // whole state.
    const Outcome outcome = Play("frames 20\n" + Click(kNextWaveX, kNextWaveY) + "frames 20\nquit\n", start);
    EXPECT_EQ(std::memcmp(&outcome.state, &start, sizeof(GameState)), 0);
    EXPECT_FALSE(outcome.resultBoxShown);
}

TEST(WholeBattle, ClosingDuringTheResultBoxStillWritesTheResult) {
    const GameState start = StartState();
    // No click dismisses the box before quit, so the result must reach the state without waiting
    // for the player's answer.
    const Outcome outcome = Play(Click(kTopSpeedX, kTopSpeedY) + Click(kNextWaveX, kNextWaveY) +
                                     "frames 400\nquit\n",
                                 start);
    ExpectOnlyStepsChanged(start, outcome.state, kBattleLost);
}

}  // namespace

namespace {

// The panel's commands clicked through the real loop: place, select,
// upgrade, recall, the speed buttons, a right click on the field.
TEST(WholeBattle, PanelCommandsWorkThroughTheLoop) {
    GameState start = StartState();
    std::string script;
    script += "frames 3\n";
    script += Click(Middle(SlotRect(0)));
    script += Click(5 * 32 + 16, 6 * 32 + 16);
    script += "rclick 300 300\n";
    script += Click(5 * 32 + 16, 6 * 32 + 16);              // select it
    script += Click(Middle(kUpgradeButton));  // 5 resources
    script += Click(Middle(kUpgradeButton));  // 10 more
    script += Click(Middle(SpeedButton(1)));  // 2-fold
    script += "frames 3\nquit\n";
    HeadlessBackend& backend = StartHeadlessPlatform(script);
    (void)backend;
    SeedRandom(1);
    // Built here and not through Play, because the checks read the battle's simulation after run
    // returns and Play has destroyed it by then.
    auto battle = std::make_unique<Battle>(start, OneEnemyStage());
    battle->run();
    const BattleSim& sim = battle->sim;
    // 60 at the start, less 10 for placing and 5 and 10 for the two upgrades, leaves 35; the same
    // two upgrades take the unit from level 1 to 3.
    EXPECT_EQ(sim.resources, 60 - 10 - 5 - 10);
    ASSERT_TRUE(sim.roster.units[0]);
    EXPECT_EQ(sim.roster.units[0]->level, 3);
    EXPECT_EQ(sim.panelMode, PANEL_UNIT_SELECTED);
    EXPECT_EQ(sim.speedIndex, 1);
    // Ends the life of the object that sim refers to, so sim must not be used below this line; the
    // second half goes through the new battle instead.
    battle.reset();
    StopHeadlessPlatform();

    // Upgraded once and recalled: (10 + 5) * 0.8 = 12 back, and the count goes down.
    script = "frames 3\n" + Click(Middle(SlotRect(0))) + Click(5 * 32 + 16, 6 * 32 + 16) +
             "rclick 300 300\n" + Click(5 * 32 + 16, 6 * 32 + 16) +
             Click(Middle(kUpgradeButton)) +
             Click(Middle(kRecallButton)) + "frames 3\nquit\n";
    StartHeadlessPlatform(script);
    battle = std::make_unique<Battle>(start, OneEnemyStage());
    battle->run();
    // 60 - 10 - 5 + 12 = 57, so the refund counts the upgrade as well as the price of placing.
    EXPECT_EQ(battle->sim.resources, 60 - 10 - 5 + 12);
    EXPECT_FALSE(battle->sim.roster.units[0]);
    EXPECT_EQ(battle->sim.slots[0].placed, 0);
    EXPECT_EQ(battle->sim.panelMode, PANEL_IDLE);
    battle.reset();
    StopHeadlessPlatform();
}

// A quick click (pressed and released between two reads of the buttons, as a
// touchpad tap gives) acts in battle like a slow one.
TEST(WholeBattle, QuickClicksAreTaken) {
    // One click target and the condition that proves the battle acted on it.
    struct Case {
        const char* what;
        int x, y;
        std::function<bool(const BattleSim&)> taken;
    };
    const Case cases[] = {
        {"top speed", kTopSpeedX, kTopSpeedY, [](const BattleSim& s) { return s.speedIndex == 3; }},
        {"next wave", kNextWaveX, kNextWaveY, [](const BattleSim& s) { return s.autoWaves; }},
        {"sortie slot", Middle(SlotRect(0)).x, Middle(SlotRect(0)).y,
         [](const BattleSim& s) { return s.panelMode == PANEL_PLACING; }},
    };
    for (const Case& c : cases) {
        // No frames line stands between press and release, so no frame is drawn with the button
        // held. The three frames after them give the loop time to act before quit.
        const std::string script = "frames 3\nmove " + std::to_string(c.x) + " " +
                                   std::to_string(c.y) + "\npress\nrelease\nframes 3\nquit\n";
        StartHeadlessPlatform(script);
        SeedRandom(1);
        // Each case gets a fresh battle, so a change made by an earlier click can't satisfy a
        // later condition.
        auto battle = std::make_unique<Battle>(StartState(), OneEnemyStage());
        battle->run();
        EXPECT_TRUE(c.taken(battle->sim)) << c.what;
        battle.reset();
        StopHeadlessPlatform();
    }
}

}  // namespace
