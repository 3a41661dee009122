/*
 * Turns a parsed script into a battle and plays it out. The script yields a game state and a
 * stage, from which the battle is built; a loop then advances the clock and runs one pass at a
 * time, while a callback inside the pass feeds in the actions that have come due. The event stream
 * is attached before the run starts and gets the result after the loop.
 */
#include "tools/sim/SimRun.h"

#include <algorithm>

#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "content/UnitTable.h"
#include "core/Random.h"
#include "tools/sim/EventStream.h"

namespace {

constexpr int kBaseResources = 60;
constexpr int kSortieStockDefault = 99;

// The centre of a cell, where a click on it lands.
int CellCentre(int cell) { return 32 * cell + 16; }

bool InSortie(const BattleSim& sim, int type) {
    return std::any_of(std::begin(sim.slots), std::end(sim.slots),
                       [type](const ProductionSlot& slot) { return slot.typeIndex == type; });
}

}  // namespace

GameState SimGameState(const SimScript& script) {
    GameState state = NewGameState();
    state.rank = script.rank;
    state.baseResources = kBaseResources;
    for (int& stock : state.unitStock) stock = 0;
    for (int i = 0; i < kSortieSlots; ++i) {
        const bool used = i < static_cast<int>(script.sortie.size());
        state.sortie[i] = used ? script.sortie[i] : -1;
        if (used) state.unitStock[script.sortie[i]] = kSortieStockDefault;
    }
    // Own lines are applied after the default stock so that they replace it, and the last line for
    // a type wins. With "sortie 3 7" and "own 7 2", type 3 has 99 units, type 7 has 2 and the rest
    // none.
    for (const auto& [type, count] : script.own) state.unitStock[type] = count;
    return state;
}

Stage SimStage(const SimScript& script) {
    if (script.stageKind == StageKind::File) return script.fileStage;
    if (script.stageKind == StageKind::Exam) {
        const Stage stage = BuildExamTable().at(script.stageIndex);  // without the fee
        return stage;
    }
    return GetMission(BuildMissionTable(), script.stageIndex);
}

void ApplySimAction(BattleSim& sim, const SimAction& action) {
    switch (action.kind) {
        case SimAction::Place:
            // The type's slot must be on the panel and lit; then the click on the cell.
            if (!InSortie(sim, action.type) || !sim.ChooseType(action.type)) return;
            sim.ClickPlacement(CellCentre(action.a), CellCentre(action.b));
            return;
        case SimAction::Upgrade:
            // Upgrade and recall act on the selected unit, so the selection comes first; if it
            // fails, the action is dropped and the script goes on.
            if (sim.SelectUnitAt(action.a, action.b)) sim.UpgradeSelected();
            return;
        case SimAction::Recall:
            if (sim.SelectUnitAt(action.a, action.b)) sim.RecallSelected();
            return;
        case SimAction::Next:
            sim.PressNextWave();
            return;
        case SimAction::Speed:
            sim.SetSpeed(action.a);
            return;
        case SimAction::Mark:
            sim.ClickMark(action.a, action.b);
            return;
    }
}

void RunSimScript(const SimScript& script, std::FILE* out) {
    UnitTable table;
    table.rows = BuildUnitRows();
    BattleSim sim(SimGameState(script), SimStage(script), std::move(table));
    EventStream events(out, sim);
    sim.listener = &events;

    int clock = 0;
    SeedRandom(script.seed);
    sim.StartRun(clock);

    // The player acts between the unit step and the damage step of a tick,
    // where the game's panel handles the clicks.
    size_t next = 0;
    // Plays the actions that are due, in script order, and keeps its place in next between passes.
    // With actions at ticks 0, 0 and 5, the first two are played while ticksDone is 0 and the
    // third waits for 5. This relies on ticks that never decrease, which the parser enforces.
    const auto playerTurn = [&] {
        while (next < script.actions.size() && script.actions[next].tick <= sim.ticksDone)
            ApplySimAction(sim, script.actions[next++]);
    };

    SimResult result = SimResult::Unfinished;
    // The limit counts completed ticks, not passes.
    while (sim.ticksDone < script.ticks) {
        ++clock;
        events.SetClock(clock);
        const int outcome = sim.RunPass(clock, playerTurn);
        if (outcome == kBattleWon) result = SimResult::Won;
        if (outcome == kBattleLost) result = SimResult::Lost;
        if (outcome != kBattleRunning) break;
    }
    events.WriteResult(result);
    std::fflush(out);
}
