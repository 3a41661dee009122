// What a stage sends against the player, for the Guide (core/Guide.h): one
// wave in full (for the battle's wave strip) and the whole stage as a short
// list of its enemy types (for the sortie screen and the mission and exam
// lists). Counts are those the battle brings: a wave's count times its
// type's waveCountFactor, truncated.
#pragma once

#include <string>
#include <vector>

#include "content/Stage.h"
#include "content/UnitType.h"

// One wave of a stage.
struct WaveSummary {
    int type = 0;
    int level = 1;
    int count = 0;  // enemies it brings
    bool flying = false;
    std::vector<TilePoint> entries;  // where it may enter: its own, else the stage's
};

// One enemy type of a stage, over all its waves.
struct StageEnemy {
    int type = 0;
    int count = 0;  // enemies over all its waves
    int waves = 0;
    int lowestLevel = 1, highestLevel = 1;
    bool flying = false;
};

struct StageSummary {
    int waves = 0;
    int enemies = 0;
    int fliers = 0;                  // enemies that fly
    std::vector<StageEnemy> types;  // in the order they first come
};

// `units` are the 60 unit rows (BuildUnitRows or a UnitTable's rows).
WaveSummary SummarizeWave(const Stage& stage, int wave, const std::vector<UnitType>& units);
StageSummary SummarizeStage(const Stage& stage, const std::vector<UnitType>& units);

// The stage summary as lines to draw in the language in use: first a line
// with the waves and enemies in all, then one per enemy type with its count
// and, for fliers, the flying mark; `flying` says which lines name fliers
// (they are drawn in their own colour). The game's stages have at most 15
// types.
struct SummaryLine {
    std::string text;
    int type = -1;  // the enemy type of the line, -1 for the first line
    bool flying = false;
};
std::vector<SummaryLine> StageSummaryLines(const Stage& stage, const std::vector<UnitType>& units);
