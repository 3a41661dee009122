/*
 * Stores the battle's events as they are reported: launches and arrivals in order, the rest as
 * counts or per-facility marks. OnDestroyed relies on the arrival of the fatal hit having been
 * recorded before it.
 */
#include "battle/BattleRecord.h"

void BattleRecord::OnLaunch(int wave, int type, int, int count, TilePoint entry) {
    launches.push_back({wave, type, count, entry, ticks != nullptr ? *ticks : 0});
}

void BattleRecord::OnPlace(int, TilePoint, int) { ++placements; }

void BattleRecord::OnUpgrade(TilePoint, int, int) { ++upgrades; }

void BattleRecord::OnRecall(TilePoint, int) { ++recalls; }

void BattleRecord::OnArrive(int type, int facility, int, TilePoint entry) {
    arrivals.push_back({type, facility, entry});
}

void BattleRecord::OnDestroyed(int facility) {
    // The number indexes fixed arrays, so one outside the slots is dropped.
    if (facility < 0 || facility >= kFacilitySlots) return;
    fell[facility] = true;
    // The hit that destroyed it is the arrival just reported.
    if (!arrivals.empty() && arrivals.back().facility == facility) fellTo[facility] = arrivals.back().type;
}

void BattleRecord::OnKill(int, int, int, int, int) { ++kills; }
