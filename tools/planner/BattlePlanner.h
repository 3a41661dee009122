// Battles played by plan: a player policy that turns the battle's state into
// the next click on the battle screen, and trials of that policy on copies of
// the battle's rules, run exactly as the game's loop runs them on the
// headless backend (a headless backend's own clock, the frames it draws, the
// random draws of drawing), so that the plan that wins a trial wins the battle.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/BattleSim.h"

// One mouse action on a drawn frame: a left or right press at (x, y),
// released on the next frame.
struct ScreenClick {
    int x = 0;
    int y = 0;
    bool right = false;
};

// The screen positions of the battle panel and the field.
namespace battle_screen {
ScreenClick Cell(int col, int row);
ScreenClick Slot(int slot);
ScreenClick NextWave();
ScreenClick Speed(int index);
ScreenClick Upgrade();
ScreenClick Recall();
ScreenClick Cancel();  // the right button, over the panel
}  // namespace battle_screen

// What one drawn frame of the game does with a click: a left click as the
// panel takes it (battle/PanelLayout.h), a right one cancels the panel mode.
void ApplyFrameClick(BattleSim& sim, const ScreenClick& click);

// Rough damage per tick of a unit against one enemy of the given defence.
double UnitPower(const Unit& unit, int level, int defence);

// How the policy plays; the planner tries several.
struct PolicyParams {
    double upgradeBias = 1.0;  // weight of an upgrade against a new unit
    int wavePress = 0;         // 0 the field is clear, 1 a few enemies left, 2 spawning done, 3 the timer alone
    double spread = 0.3;       // how much cover already given lowers a cell's worth
    int lookAhead = 3;         // levels an upgrade is valued ahead
    int defenceAhead = 2;      // waves whose armour the policy prepares for
    double linkWeight = 1.0;   // worth of the link bonus a unit gives its neighbours
    double laneSpread = 0.0;   // how much the cover a wave's way has lowers its worth
};

// The player of one battle: a pure function of the battle's state (and of
// the stage facts it works out once), so that a trial and the real battle
// make the same choices from the same state.
class BattlePolicy {
public:
    BattlePolicy(const BattleSim& sim, PolicyParams params);
    std::optional<ScreenClick> Decide(const BattleSim& sim) const;

private:
    struct PathCell {
        int col, row;
        double weight;               // over the whole battle
        std::vector<double> byWave;  // by the stage's waves
    };
    std::vector<double> CurrentWeights(const std::vector<double>& covered) const;
    double Cover(int col, int row, int range, const std::vector<double>& weights,
                 const std::vector<double>& covered) const;
    int EnemyDefence(const BattleSim& sim) const;

    PolicyParams params_;
    std::vector<PathCell> pathCells_;
    std::vector<std::pair<int, int>> groundCells_;  // buildable cells near a path
};

// A unit on the field when a trial ended: its type, cell and level.
struct PlacedUnit {
    int type = 0;
    int col = 0, row = 0;
    int level = 1;
};

struct TrialOutcome {
    int result = kBattleRunning;  // won, lost, or running when stopped
    std::vector<PlacedUnit> placed;  // the units standing at the end
    int hpLeft = 0;               // facilities' HP at the end
    int hpTotal = 0;
    long long ticks = 0;
    int wavesLaunched = 0;
    double Score() const;
};

// Plays the policy on `sim` from where a callback of the live game stands:
// just after a drawn frame (midPass) or before StartRun (fromStart). Gives
// up once the facilities' HP falls below stopBelowHp. The random generator
// is restored afterwards.
TrialOutcome RunTrial(BattleSim sim, const BattlePolicy& policy, bool fromStart,
                      int stopBelowHp = -1, long long maxTicks = 200000);

struct BattlePlan {
    PolicyParams params;
    TrialOutcome outcome;
    int trials = 0;
};

// Tries the candidate policies and keeps the one that wins with the widest
// margin (or loses latest).
// Stops at the first plan that wins keeping at least goodEnough of the
// facilities' HP.
BattlePlan PlanBattle(const BattleSim& sim, bool fromStart, double goodEnough = 1.0);

// A fresh battle as the office or the guild would start it.
BattleSim MakeBattle(const GameState& state, const Stage& stage);
