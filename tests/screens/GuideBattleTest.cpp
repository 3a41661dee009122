// The Guide on the way into a battle and in its pause, through the request
// office: the sortie screen lists the stage's enemies; while paused the
// player places, upgrades, recalls and marks with the clock held, and what
// was done in the pause lands in the tick it was paused in, as the same
// click on that tick's frame would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CampaignKit.h"
#include "battle/BattleSim.h"
#include "battle/GuideView.h"
#include "battle/PanelLayout.h"
#include "core/Guide.h"
#include "core/SceneId.h"
#include "core/Watch.h"
#include "platform/KeyNames.h"
#include "shell/ModeRegistry.h"
#include "shell/ProgramKeys.h"
#include "screens/RequestOfficeMode.h"
#include "screens/SortieSelection.h"

using namespace campaign;

namespace {

constexpr uint32_t kGuideYellow = 0xFFDD33;

// What the battle is at one drawn tick: enough to tell two battles apart.
struct TickLook {
    long long tick;
    int resources;
    int enemies;
    int units;
    int facilityHp;
    int waveIndex;
    bool operator==(const TickLook&) const = default;
};

TickLook LookAt(const BattleSim& sim) {
    TickLook look{sim.ticksDone, sim.resources, static_cast<int>(sim.roster.enemies.size()),
                  CountPlaced(sim.roster), 0, sim.waveIndex};
    for (const auto& facility : sim.roster.facilities) look.facilityHp += facility ? facility->hp : 0;
    return look;
}

// The office's first mission in city 1 with the guide on or off; each
// battle frame goes to `onBattleFrame`.
class GuideBattle : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_REQUEST_OFFICE);
    std::function<void(HeadlessBackend&, const BattleSim&)> onBattleFrame;

    void SetUp() override {
        state.cityIndex = 1;
        state.rank = 1;
        state.permit[1] = 1;
        SetPumpHook(HandleProgramKeys);
        onFrame = [this](HeadlessBackend& b) {
            if (gameWatch.battle != nullptr && onBattleFrame) onBattleFrame(b, *gameWatch.battle);
        };
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        ScreenTest::TearDown();
    }
    GameState Run(const std::string& script) {
        Start(script);
        return RunMode<RequestOfficeMode>(state);
    }
    void Stop() {
        StopHeadlessPlatform();
        backend = nullptr;
    }
    // Into the battle of the first mission with the first owned type.
    static std::string IntoBattle() { return Click(161, 43) + OwnedRow(0) + SortieStart(); }
};

// The mouse of one frame: a press and its release are two frames.
struct MouseStep {
    int x, y, buttons;
};
std::vector<MouseStep> ClickSteps(ScreenPoint p) { return {{p.x, p.y, MOUSE_LEFT}, {p.x, p.y, 0}}; }

TEST_F(GuideBattle, TheSortieScreenListsTheEnemiesToComeWithTheGuideOn) {
    const ScreenRect& box = kSortieEnemiesBox;
    for (const bool guide : {true, false}) {
        SCOPED_TRACE(guide ? "guide on" : "guide off");
        CaptureFrame(30);
        Run(std::string(guide ? "guide on\n" : "") + Click(161, 43) + "frames 30\n");
        const Frame& sortie = Captured(30);
        ASSERT_FALSE(sortie.empty());
        EXPECT_EQ(At(sortie, box.x, box.y) == 0xFFFFFF, guide) << "the list's frame";
        // Its title and one line for the total and each of the stage's enemy types.
        EXPECT_EQ(CountLit(sortie, {box.x + 2, box.y + 2, box.x + box.w - 2, box.y + 90}) > 200, guide);
        Stop();
        captures.clear();
    }
}

TEST_F(GuideBattle, WhilePausedThePlayerPlacesUpgradesRecallsAndMarksWithTheClockHeld) {
    const ScreenPoint cell = GroundBesideRoad();
    std::vector<MouseStep> clicks;
    for (ScreenPoint p : {Middle(SlotRect(0)), ScreenPoint{cell.x, cell.y}})
        for (MouseStep s : ClickSteps(p)) clicks.push_back(s);
    struct Seen {
        long long tick;
        int now, units, level, panelMode;
        bool marked;
    };
    std::vector<Seen> paused;  // one per frame of the pause
    Frame banner;
    int phase = 0;
    long long lastTick = -1;
    size_t step = 0;
    onBattleFrame = [&](HeadlessBackend& b, const BattleSim& sim) {
        const bool same = sim.ticksDone == lastTick;
        lastTick = sim.ticksDone;
        auto mouse = [&](int x, int y, int buttons) { b.SetMouse(x, y, buttons); };
        switch (phase) {
            case 0:  // the waves run
                b.PressKey('N');
                phase = 1;
                break;
            case 1:  // an enemy is in: pause
                if (sim.roster.enemies.size() >= 2 && sim.ticksDone > 100) {
                    b.PressKey('P');
                    phase = 2;
                }
                break;
            case 2:  // paused once two frames show the same tick
                if (same) phase = 3;
                break;
            default:
                break;
        }
        if (phase < 3) return;
        const int level = CountPlaced(sim.roster) > 0 ? [&] {
            for (const auto& u : sim.roster.units) if (u) return u->level;
            return 0;
        }() : 0;
        bool marked = false;
        for (const Unit& e : sim.roster.enemies) marked = marked || e.marked;
        if (phase == 3) paused.push_back({sim.ticksDone, sim.now, CountPlaced(sim.roster), level,
                                          sim.panelMode, marked});
        if (phase == 3 && banner.empty()) banner = b.LastFrame();
        // The clicks of the pause, one mouse state a frame: choose the type,
        // place it; Esc; select the unit, upgrade it, recall it; mark an enemy.
        if (phase == 3) {
            if (step < clicks.size()) {
                mouse(clicks[step].x, clicks[step].y, clicks[step].buttons);
            } else if (step == clicks.size()) {
                b.PressKey(KEY_ESCAPE);
            } else if (step <= clicks.size() + 6) {
                const size_t k = step - clicks.size() - 1;  // 0..5
                const ScreenPoint at[3] = {cell, Middle(kUpgradeButton), Middle(kRecallButton)};
                mouse(at[k / 2].x, at[k / 2].y, k % 2 == 0 ? MOUSE_LEFT : 0);
            } else if (step <= clicks.size() + 8 && !sim.roster.enemies.empty()) {
                const Unit& enemy = sim.roster.enemies.front();
                mouse(enemy.x + 16, enemy.y + 16, step == clicks.size() + 7 ? MOUSE_LEFT : 0);
            } else if (step == clicks.size() + 10) {
                mouse(300, 470, 0);
                b.PressKey(KEY_SPACE);
                phase = 4;
            }
            ++step;
        }
    };
    Run("guide on\n" + IntoBattle() + "frames 600\n");
    ASSERT_EQ(phase, 4) << "the pause came and went";
    ASSERT_GE(paused.size(), 12u);
    for (const Seen& s : paused) {
        EXPECT_EQ(s.tick, paused.front().tick) << "no tick while paused";
        EXPECT_EQ(s.now, paused.front().now) << "the clock held";
    }
    auto seenAfter = [&](size_t frame) { return paused.at(frame); };
    EXPECT_EQ(seenAfter(0).units, 0);
    EXPECT_EQ(seenAfter(2).panelMode, PANEL_PLACING) << "the type chosen";
    EXPECT_EQ(seenAfter(4).units, 1) << "placed";
    EXPECT_EQ(seenAfter(7).panelMode, PANEL_UNIT_SELECTED) << "Esc, then the unit selected";
    EXPECT_EQ(seenAfter(9).level, 2) << "upgraded";
    EXPECT_EQ(seenAfter(11).units, 0) << "recalled";
    EXPECT_TRUE(seenAfter(13).marked) << "an enemy marked";
    EXPECT_GT(lastTick, paused.front().tick) << "the battle went on";
    // The banner along the field's bottom, its yellow top line.
    ASSERT_FALSE(banner.empty());
    EXPECT_EQ(CountColour(banner, {0, kPauseBanner.y, kPauseBanner.w, kPauseBanner.y + 1}, kGuideYellow),
              kPauseBanner.w);
}

// A unit placed in a pause and one placed by a click on the frame of the
// same tick: the two battles are the same tick for tick, and end the same.
TEST_F(GuideBattle, APlacementWhilePausedLandsInTheTickOfThePause) {
    const ScreenPoint cell = GroundBesideRoad();
    const ScreenPoint slot = Middle(SlotRect(0));
    std::vector<TickLook> looks[2];
    long long pauseTick = -1;
    Frame ends[2];
    GameState results[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "placed while paused" : "placed by a click");
        int phase = 0;
        long long lastTick = -1;
        int step = 0;
        onBattleFrame = [&](HeadlessBackend& b, const BattleSim& sim) {
            const bool same = sim.ticksDone == lastTick;
            lastTick = sim.ticksDone;
            // Each tick as its last frame shows it (a pause shows one tick in many).
            if (same) looks[run].back() = LookAt(sim);
            else looks[run].push_back(LookAt(sim));
            if (phase == 0) {
                b.PressKey('N');
                phase = 1;
            }
            if (run == 0) {
                if (phase == 1 && sim.ticksDone >= 150) {
                    b.PressKey('P');
                    phase = 2;
                } else if (phase == 2 && same) {
                    pauseTick = sim.ticksDone;
                    const ScreenPoint at[2] = {slot, cell};
                    b.SetMouse(at[step / 2].x, at[step / 2].y, step % 2 == 0 ? MOUSE_LEFT : 0);
                    if (++step == 4) phase = 3;
                } else if (phase == 3) {
                    b.SetMouse(300, 470, 0);
                    b.PressKey(KEY_SPACE);
                    phase = 4;
                }
            } else {
                // The type chosen early; the placing click read by the frame of pauseTick.
                if (phase == 1 && sim.ticksDone >= 20) {
                    b.SetMouse(slot.x, slot.y, MOUSE_LEFT);
                    phase = 2;
                } else if (phase == 2) {
                    b.SetMouse(slot.x, slot.y, 0);
                    phase = 3;
                } else if (phase == 3 && sim.ticksDone == pauseTick - 1) {
                    b.SetMouse(cell.x, cell.y, MOUSE_LEFT);
                    phase = 4;
                } else if (phase == 4) {
                    b.SetMouse(300, 470, 0);
                    phase = 5;
                }
            }
            if (pauseTick > 0 && sim.ticksDone == pauseTick + 40) b.PressKey('4');  // the rest at 8x
        };
        results[run] = Run("guide on\n" + IntoBattle() + "frames 4000\n");
        ends[run] = backend->LastFrame();
        Stop();
        ASSERT_GT(pauseTick, 0);
    }
    EXPECT_EQ(results[0].officeStep, results[1].officeStep);
    EXPECT_NE(results[0].officeStep, 1) << "the battle came to its end";
    EXPECT_EQ(looks[0].size(), looks[1].size());
    bool placed = false;
    for (size_t i = 0; i < looks[0].size() && i < looks[1].size(); ++i) {
        EXPECT_EQ(looks[0][i], looks[1][i]) << "tick " << looks[0][i].tick;
        if (looks[0][i].units > 0 && !placed) {
            placed = true;
            EXPECT_EQ(looks[0][i].tick, pauseTick) << "the tick of the pause";
        }
    }
    EXPECT_TRUE(placed);
    EXPECT_EQ(ends[0], ends[1]) << "the same result screen";
}

}  // namespace
