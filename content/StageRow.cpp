/*
 * Turns a compact table row and its digit map into the battle part of a stage, appending to its
 * lists and leaving name, rank, money and music to the caller.
 */
#include "content/StageRow.h"

void FillStageBody(Stage& stage, const StageRow& row, const char* const map[kMapSize]) {
    SetMapRows(stage, map);
    stage.tileset = row.tileset;
    for (const TilePoint& p : row.entrances) AddEntrance(stage, p.col, p.row);
    for (const WaveRow& w : row.waves) {
        Wave wave;
        SetWave(wave, w.unitType, w.level, w.count);
        for (const TilePoint& p : w.entrances) AddWaveEntrance(wave, p.col, p.row);
        AddWave(stage, wave);
    }
    for (const FacilityRow& f : row.facilities)
        AddFacility(stage, MakeFacility(f.col, f.row, f.maxHp, f.look));
}
