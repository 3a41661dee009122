// Building and reading stage records.
#include "content/Stage.h"

#include <algorithm>

// A plain Stage has a zeroed map, which would mean road everywhere, hence the fill with ground.
Stage NewStage() {
    Stage stage;
    stage.map.fill(kGroundCell);
    return stage;
}

void SetName(Stage& stage, const std::string& text) { stage.name = text; }

void SetMusic(Stage& stage, const std::string& file) { stage.music = file; }

// The array parameter is only a pointer: the caller must supply all 225 cells, row by row.
void SetMap(Stage& stage, const int cells[kMapCells]) {
    std::copy(cells, cells + kMapCells, stage.map.begin());
}

void AddWave(Stage& stage, const Wave& wave) { stage.waves.push_back(wave); }

void AddEntrance(Stage& stage, int col, int row) { stage.entrances.push_back({col, row}); }

void AddFacility(Stage& stage, const Facility& facility) {
    if ((int)stage.facilities.size() < kMaxFacilities) stage.facilities.push_back(facility);
}

// Call this before AddWaveEntrance, since it drops entrances already added.
void SetWave(Wave& wave, int enemyType, int level, int count) {
    wave.unitType = enemyType;
    wave.level = level;
    wave.count = count;
    wave.entrances.clear();
}

void AddWaveEntrance(Wave& wave, int col, int row) { wave.entrances.push_back({col, row}); }

Facility MakeFacility(int col, int row, int maxHp, int look) {
    Facility facility;
    facility.x = 32 * col;
    facility.y = 32 * row;
    facility.maxHp = maxHp;
    facility.hp = maxHp;
    // The sheet has three 32-pixel pictures per row: look 5 gives column 2, row 1, so (64, 32).
    facility.spriteX = 32 * (look % 3);
    facility.spriteY = 32 * (look / 3);
    return facility;
}

void SetMapRows(Stage& stage, const char* const rows[kMapSize]) {
    int cells[kMapCells];
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            cells[row * kMapSize + col] = rows[row][col] == '0' ? kRoadCell : kGroundCell;
    SetMap(stage, cells);
}
