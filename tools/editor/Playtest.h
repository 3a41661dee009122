// The automatic playtest: the autoplayer's planner (tools/planner) plays a
// stage with a given sortie and rank, once for each of several seeds of the
// random generator, and tells whether and how often it wins, and with which
// units where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Stage.h"
#include "core/GameState.h"
#include "tools/planner/BattlePlanner.h"

struct PlaytestSetup {
    std::vector<int> sortie = {0, 1};  // unit types, at most kSortieSlots
    int unitsOfType = 5;               // owned of each sortie type
    int rank = -1;                     // -1: the stage's required rank
    int resources = -1;                // the battle's starting resources; -1: the rank's
    int seeds = 3;
};

struct PlaytestRun {
    uint32_t seed = 0;
    BattlePlan plan;
};

struct PlaytestReport {
    int buildableCells = 0;  // ground cells a unit may stand on
    std::vector<PlaytestRun> runs;
    int Wins() const;
};

// The game state a test play or a playtest starts the battle from: its
// battles start with the resources given (StartingResources).
GameState PlaytestState(const Stage& stage, const PlaytestSetup& setup);

PlaytestReport RunPlaytest(const Stage& stage, const PlaytestSetup& setup);

// The report as plain lines (English, for the command line): the verdict,
// then each seed's result and the units of its best plan.
std::string PlaytestText(const PlaytestReport& report);
