/*
 * Clones rosters and answers questions about their slots by scanning them in order. Positions are
 * in pixels, 32 to a cell, and a filled slot may follow an empty one, so the scans step over gaps
 * instead of stopping there.
 */
#include "battle/BattleRoster.h"

BattleRoster::BattleRoster(const BattleRoster& other) { *this = other; }

BattleRoster& BattleRoster::operator=(const BattleRoster& other) {
    if (this == &other) return *this;
    enemies = other.enemies;
    // Cloning slot by slot keeps every slot number valid in the copy; a slot empty in the source
    // also frees the unit held here.
    for (int i = 0; i < kMaxUnits; ++i)
        units[i] = other.units[i] ? std::make_unique<Unit>(*other.units[i]) : nullptr;
    maxUnits = other.maxUnits;
    unitTable = other.unitTable;
    facilities = other.facilities;
    return *this;
}

int CountPlaced(const BattleRoster& roster) {
    int count = 0;
    for (const auto& unit : roster.units)
        if (unit) ++count;
    return count;
}

int CountPlaced(const BattleRoster& roster, int typeIndex) {
    int count = 0;
    for (const auto& unit : roster.units)
        if (unit && unit->typeIndex == typeIndex) ++count;
    return count;
}

int UnitSlotAt(const BattleRoster& roster, int col, int row) {
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        const auto& unit = roster.units[slot];
        // Only exact alignment matches: column 3 needs x = 96.
        if (unit && unit->x == 32 * col && unit->y == 32 * row) return slot;
    }
    return -1;
}

int FacilityAt(const BattleRoster& roster, int col, int row) {
    for (int i = 0; i < kFacilitySlots; ++i) {
        const auto& facility = roster.facilities[i];
        // Division accepts positions inside the cell too: x = 100 still gives column 3.
        if (facility && facility->x / 32 == col && facility->y / 32 == row) return i;
    }
    return -1;
}

bool AllFacilitiesLost(const BattleRoster& roster) {
    for (const auto& facility : roster.facilities)
        if (facility) return false;
    return true;
}
