// The compact rows the mission and exam tables are written in.
#pragma once

#include <vector>

#include "content/Stage.h"

struct FacilityRow {
    int col;
    int row;
    int maxHp;
    int look;  // picture 0..5 of the facility sheet
};

struct WaveRow {
    int unitType;
    int level;
    int count;
    std::vector<TilePoint> entrances = {};  // the wave's own entry cells
};

struct StageRow {
    const char* name;  // missions only; an exam is named after its rank
    int requiredRank;
    int money;  // a mission's reward, an exam's fee
    int tileset;
    std::vector<TilePoint> entrances;
    std::vector<FacilityRow> facilities;
    std::vector<WaveRow> waves;
};

// Map (15 strings of 15 digits), tile set, entrances, waves and facilities,
// in that order.
void FillStageBody(Stage& stage, const StageRow& row, const char* const map[kMapSize]);
