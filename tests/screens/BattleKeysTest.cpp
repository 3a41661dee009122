// The keyboard in a battle, through the whole program's key handling: the
// pause holds everything (a paused battle plays out exactly as one never
// paused), and N, 1-4 and Esc do what the panel's buttons and the right
// button do.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CampaignKit.h"
#include "battle/BattleSim.h"
#include "battle/GuideView.h"
#include "content/CityTable.h"
#include "battle/PanelLayout.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "shell/ModeRegistry.h"
#include "shell/PadFocus.h"
#include "shell/ProgramKeys.h"
#include "screens/RequestOfficeMode.h"

using namespace campaign;

namespace {

// What the battle shows of itself on one frame.
struct BattleLook {
    int speedIndex;
    bool autoWaves;
    int panelMode;
    bool operator==(const BattleLook&) const = default;
};

class BattleKeys : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_REQUEST_OFFICE);
    std::vector<BattleLook> looks;  // one per frame presented in the battle

    void SetUp() override {
        state.cityIndex = 1;
        state.rank = 1;
        state.permit[1] = 1;
        SetPumpHook(HandleProgramKeys);
        onFrame = [this](HeadlessBackend&) {
            if (const BattleSim* sim = gameWatch.battle)
                looks.push_back({sim->speedIndex, sim->autoWaves, sim->panelMode});
        };
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        ScreenTest::TearDown();
    }
    GameState Run(const std::string& script) {
        looks.clear();
        Start("frames 1\n" + script);  // the screen is up before the first press
        const GameState left = RunMode<RequestOfficeMode>(state);
        ExpectEveryPressTaken();
        return left;
    }
    void Stop() {
        StopHeadlessPlatform();
        backend = nullptr;
    }
    // Into the battle of the first mission with one unit type; a unit of it
    // placed beside a road and the waves running.
    static std::string Fight() {
        const ScreenPoint cell = GroundBesideRoad();
        return Press("office.row1") + OwnedRow(0) + SortieStart() + "frames 5\n" +
               Press("battle.slot1") + Click(cell) + Press("battle.next_wave") + "frames 100\n";
    }
};

TEST_F(BattleKeys, APausedBattlePlaysOutExactlyAsOneNeverPaused) {
    const std::string rest = "frames 300\n" + Press("battle.speed8x") + "frames 400\n";
    const GameState plain = Run(Fight() + "frames 120\n" + rest);
    const Frame plainEnd = backend->LastFrame();
    const std::vector<BattleLook> plainLooks = looks;
    Stop();

    const std::filesystem::path shot = std::filesystem::absolute("paused.png");
    const GameState paused = Run(Fight() + "key P\nframes 40\nshot " + shot.string() +
                                 "\nkey Space\nframes 120\nkey P\nframes 3\nkey Space\n" + rest);
    EXPECT_EQ(backend->LastFrame(), plainEnd) << "the same battle, frame for frame";
    EXPECT_EQ(std::memcmp(&paused, &plain, sizeof plain), 0);
    EXPECT_EQ(looks.size(), plainLooks.size() + 40 + 3) << "the paused frames came on top";

    // The paused frame: the field as it stood, with the box in the middle.
    const Picture pixels = ReadShot(shot);
    EXPECT_EQ(pixels.At(141, 201), 0xFFFFFFu) << "the box's frame";
    EXPECT_GT(pixels.Count(150, 205, 490, 275, 0xFFFFFF), 200) << "the two lines of text";
}

TEST_F(BattleKeys, NumberKeysNAndEscDoWhatThePanelDoes) {
    Run(Press("office.row1") + OwnedRow(0) + SortieStart() + "frames 5\nkey 4\nframes 2\nkey 2\nframes 2\n" +
        Press("battle.slot1") + "frames 2\nkey Esc\nframes 2\nkey N\nframes 2\n");
    ASSERT_GE(looks.size(), 12u);
    auto lookAt = [&](size_t fromEnd) { return looks[looks.size() - 1 - fromEnd]; };
    EXPECT_EQ(lookAt(0), (BattleLook{1, true, PANEL_IDLE})) << "N runs the waves";
    EXPECT_EQ(lookAt(2), (BattleLook{1, false, PANEL_IDLE})) << "Esc ends the placing";
    EXPECT_EQ(lookAt(4), (BattleLook{1, false, PANEL_PLACING})) << "the slot was chosen";
    bool sawTopSpeed = false;
    for (const BattleLook& look : looks) sawTopSpeed = sawTopSpeed || look.speedIndex == 3;
    EXPECT_TRUE(sawTopSpeed) << "4 is the 8-fold speed";
}

// The pad's buttons do what the keys do: Start pauses and goes on, Y calls
// the next wave, the triggers step the speed, B ends the placing.
TEST_F(BattleKeys, PadButtonsDoWhatTheKeysDo) {
    const std::string rest = "frames 300\n" + Press("battle.speed8x") + "frames 400\n";
    const GameState plain = Run(Fight() + "frames 120\n" + rest);
    const Frame plainEnd = backend->LastFrame();
    Stop();
    const GameState paused =
        Run(Fight() + "pad Start\nframes 40\npad Start\nframes 120\n" + rest);
    EXPECT_EQ(backend->LastFrame(), plainEnd) << "Start pauses like P";
    EXPECT_EQ(std::memcmp(&paused, &plain, sizeof plain), 0);
    Stop();

    Run(Press("office.row1") + OwnedRow(0) + SortieStart() +
        "frames 5\npad RT\nframes 2\npad RT\nframes 2\npad LT\nframes 2\n" +
        "pad RT\npad RT\npad RT\npad RT\nframes 2\n" + Press("battle.slot1") +
        "frames 2\npad B\nframes 2\npad Y\nframes 2\n");
    ASSERT_GE(looks.size(), 16u);
    auto lookAt = [&](size_t fromEnd) { return looks[looks.size() - 1 - fromEnd]; };
    EXPECT_EQ(lookAt(0), (BattleLook{3, true, PANEL_IDLE})) << "Y runs the waves";
    EXPECT_EQ(lookAt(2), (BattleLook{3, false, PANEL_IDLE})) << "B ends the placing";
    EXPECT_EQ(lookAt(4), (BattleLook{3, false, PANEL_PLACING})) << "the slot was chosen";
    std::vector<int> speeds;
    for (const BattleLook& look : looks) {
        if (speeds.empty() || speeds.back() != look.speedIndex) speeds.push_back(look.speedIndex);
    }
    EXPECT_EQ(speeds, (std::vector<int>{0, 1, 2, 1, 3})) << "RT faster, LT slower, never past 8x";
}

// A pad pulled out pauses the battle; pulled out again while paused, the
// battle stays paused until Start.
TEST_F(BattleKeys, APadPulledOutPausesTheBattle) {
    const std::filesystem::path paused = std::filesystem::absolute("pad-gone.png");
    const std::filesystem::path going = std::filesystem::absolute("pad-back.png");
    Run(Fight() + "pad-plug\nframes 5\npad-unplug\nframes 30\npad-unplug\nframes 30\nshot " +
        paused.string() + "\npad Start\nframes 30\nshot " + going.string() + "\n");
    const Picture box = ReadShot(paused);
    EXPECT_EQ(box.At(141, 201), 0xFFFFFFu) << "the pause box";
    EXPECT_GT(box.Count(150, 205, 490, 275, 0xFFFFFF), 200) << "the two lines of text";
    EXPECT_NE(ReadShot(going).At(141, 201), 0xFFFFFFu) << "Start goes on";
}

// With the Guide a pad pulled out brings the guided pause, its banner along
// the foot; pulled out again in it, the battle does not pause anew once
// Start lets it go on.
TEST_F(BattleKeys, WithTheGuideAPadPulledOutBringsTheGuidedPause) {
    const std::filesystem::path paused = std::filesystem::absolute("guide-pad-gone.png");
    const std::filesystem::path going = std::filesystem::absolute("guide-pad-back.png");
    Start("guide on\nframes 1\n" + Fight() +
          "pad-plug\nframes 5\npad-unplug\nframes 30\npad-unplug\nframes 30\nshot " +
          paused.string() + "\npad Start\nframes 30\nshot " + going.string() + "\n");
    RunMode<RequestOfficeMode>(state);
    ExpectEveryPressTaken();
    constexpr uint32_t kGuideYellow = 0xFFDD33;
    auto banner = [](const Picture& shot) {
        return shot.Count(0, kPauseBanner.y, kPauseBanner.w, kPauseBanner.y + 1, kGuideYellow);
    };
    EXPECT_EQ(banner(ReadShot(paused)), kPauseBanner.w) << "the guided pause";
    EXPECT_LT(banner(ReadShot(going)), kPauseBanner.w) << "Start goes on";
}

// The pause box tells how to go on with the device that paused: Space or P
// after the keys, as it always has, whether the pad was used before or not;
// the pad's Start after the pad. The frames differ in that line alone.
TEST_F(BattleKeys, ThePauseBoxNamesTheButtonOfTheDeviceThatPaused) {
    const auto pausedBy = [this](const std::string& before, const std::string& pause) {
        const std::filesystem::path shot = std::filesystem::absolute("pause-hint.png");
        ResetPadFocus();  // each run's pad starts afresh
        Run(Fight() + before + pause + "\nframes 5\nshot " + shot.string() + "\n" + pause +
            "\nframes 5\n");
        Stop();
        return ReadShot(shot);
    };
    const Picture keys = pausedBy("", "key P");
    // The pad's first press points the pointer at the field: the frame
    // under the box is the same for the next two.
    const Picture keysAfterPad = pausedBy("pad Down\nframes 2\n", "key Space");
    const Picture pad = pausedBy("pad Down\nframes 2\n", "pad Start");

    constexpr int kBoxLeft = 142, kBoxTop = 202, kBoxRight = 498, kBoxBottom = 278;
    constexpr int kHintTop = 246, kHintBottom = 264;  // the hint's line, drawn at y 248
    int keysDiffer = 0, padDiffersOutside = 0, padDiffersInHint = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inBox = kBoxLeft <= x && x < kBoxRight && kBoxTop <= y && y < kBoxBottom;
            const bool inHint = inBox && kHintTop <= y && y < kHintBottom;
            if (inBox && keys.At(x, y) != keysAfterPad.At(x, y)) ++keysDiffer;
            if (pad.At(x, y) != keysAfterPad.At(x, y)) ++(inHint ? padDiffersInHint : padDiffersOutside);
        }
    }
    EXPECT_EQ(keys.At(141, 201), 0xFFFFFFu) << "the box is up";
    EXPECT_EQ(keysDiffer, 0) << "paused by a key, the box is as it was";
    EXPECT_EQ(padDiffersOutside, 0) << "the pad changes the hint alone";
    EXPECT_GT(padDiffersInHint, 50) << "the pad's hint names its button";
    EXPECT_GT(pad.Lit(kBoxLeft, kHintTop, kBoxRight, kHintBottom), 100) << "and is drawn";
}

}  // namespace
