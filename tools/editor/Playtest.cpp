/*
 * Plays a stage automatically to judge whether it can be won. One game state is built from the
 * setup and shared by all runs; for each seed a fresh battle is made from it and handed to the
 * planner, whose best plan goes into the report. The text form then reads only the report, so it
 * can be made at any later time. The random generator is put back afterwards, so a playtest leaves
 * the caller's sequence as it was.
 */
#include "tools/editor/Playtest.h"

#include <algorithm>

#include "content/UnitTable.h"
#include "core/Random.h"

int PlaytestReport::Wins() const {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const PlaytestRun& r) {
        return r.plan.outcome.result == kBattleWon;
    }));
}

GameState PlaytestState(const Stage& stage, const PlaytestSetup& setup) {
    GameState state = NewGameState();
    // A negative rank takes the stage's required one; either is then held within the ranks that
    // exist.
    state.rank = std::clamp(setup.rank < 0 ? stage.requiredRank : setup.rank, 0, kRankCount - 1);
    std::fill(std::begin(state.unitStock), std::end(state.unitStock), 0);
    for (int i = 0; i < kSortieSlots; ++i) {
        const bool given = i < static_cast<int>(setup.sortie.size());
        const int type = given ? setup.sortie[static_cast<size_t>(i)] : -1;
        // Missing entries and unknown types leave the slot empty as -1; entries past kSortieSlots
        // are never read.
        state.sortie[i] = type >= 0 && type < kUnitTypeCount ? type : -1;
        if (state.sortie[i] >= 0)
            state.unitStock[type] = std::clamp(setup.unitsOfType, 0, kMaxUnitsOfType);
    }
    // Shifts the base by what is lacking, after the rank is set because StartingResources reads
    // the state: if it gives 500 from a base of 300 and 800 is wanted, the base becomes 600.
    if (setup.resources >= 0) state.baseResources = setup.resources - StartingResources(state) + state.baseResources;
    return state;
}

PlaytestReport RunPlaytest(const Stage& stage, const PlaytestSetup& setup) {
    PlaytestReport report;
    const GameState state = PlaytestState(stage, setup);
    const uint32_t savedRandom = RandomState();
    for (int i = 0; i < std::max(1, setup.seeds); ++i) {
        // Seeds run 1, 2, 3 and so on, so a result can be repeated; a count of zero or less still
        // gives one run.
        const uint32_t seed = static_cast<uint32_t>(i + 1);
        SeedRandom(seed);
        const BattleSim sim = MakeBattle(state, stage);
        if (i == 0) {
            for (int row = 0; row < kMapSize; ++row)
                for (int col = 0; col < kMapSize; ++col)
                    if (IsBuildable(sim.field, col, row)) ++report.buildableCells;
        }
        report.runs.push_back({seed, PlanBattle(sim, true)});
    }
    SeedRandom(savedRandom);
    return report;
}

std::string PlaytestText(const PlaytestReport& report) {
    const std::vector<UnitType> rows = BuildUnitRows();
    std::string t;
    const int wins = report.Wins();
    const int runs = static_cast<int>(report.runs.size());
    // Tested before the wins, so a stage without ground gets its own reason.
    if (report.buildableCells == 0)
        t += "unwinnable: no cell to place a unit on\n";
    else if (wins == 0)
        t += "unwinnable: the planner lost every seed\n";
    else
        t += "winnable: the planner won " + std::to_string(wins) + " of " + std::to_string(runs) +
             " seeds\n";
    for (const PlaytestRun& run : report.runs) {
        const TrialOutcome& o = run.plan.outcome;
        t += "seed " + std::to_string(run.seed) + ": " + (o.result == kBattleWon ? "won" : "lost") +
             ", facilities " + std::to_string(o.hpLeft) + "/" + std::to_string(o.hpTotal) +
             ", waves " + std::to_string(o.wavesLaunched) + ", plans tried " +
             std::to_string(run.plan.trials) + "\n";
        for (const PlacedUnit& u : o.placed) {
            const bool known = u.type >= 0 && u.type < static_cast<int>(rows.size());
            t += "  unit " + std::to_string(u.type) + " " +
                 (known ? UnitName(rows[static_cast<size_t>(u.type)]) : std::string("?")) + " at " +
                 std::to_string(u.col) + "," + std::to_string(u.row) + " level " +
                 std::to_string(u.level) + "\n";
        }
    }
    return t;
}
