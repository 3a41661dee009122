/*
 * Holds the copying, artwork and lookups of a battle's roster. LoadRosterArt fills the image and
 * font handles and FreeRosterArt releases them, while the lookups work without any artwork. Placed
 * units and facilities sit in fixed slots that may have gaps, so searches walk the whole array and
 * return a slot number or -1.
 */
#include "battle/BattleRoster.h"

#include <algorithm>

#include "platform/Platform.h"
#include "core/Constants.h"
#include "ui/Fonts.h"

BattleRoster::BattleRoster(const BattleRoster& other) { *this = other; }

BattleRoster& BattleRoster::operator=(const BattleRoster& other) {
    if (this == &other) return *this;
    enemies = other.enemies;
    // Each unit is cloned into the same slot number, and empty slots stay null, so a slot index
    // means the same unit in both rosters.
    for (int i = 0; i < kMaxUnits; ++i)
        units[i] = other.units[i] ? std::make_unique<Unit>(*other.units[i]) : nullptr;
    maxUnits = other.maxUnits;
    unitTable.rows = other.unitTable.rows;  // the portrait sheet stays with the original
    facilities = other.facilities;
    for (int i = 0; i < kFacingCount; ++i) {
        facingSheets[i] = other.facingSheets[i];
        enemySheets[i] = other.enemySheets[i];
    }
    facilitySheet = other.facilitySheet;
    labelFont = other.labelFont;
    smallFont = other.smallFont;
    return *this;
}

void LoadRosterArt(BattleRoster& roster) {
    SetTransparentColor(255, 255, 255);
    for (int i = 0; i < kFacingCount; ++i) {
        roster.facingSheets[i] = LoadImageFile(DataPath(kImageFolder, kUnitSheetImages[i]).c_str());
        roster.enemySheets[i] = LoadImageFile(DataPath(kImageFolder, kEnemySheetImages[i]).c_str());
    }
    roster.facilitySheet = LoadImageFile(DataPath(kImageFolder, kFacilitySheetImage).c_str());
    roster.labelFont = CreateFontToHandle(kFontFace, 10, 4, FONT_OUTLINED);
    roster.smallFont = CreateFontToHandle(kFontFace, 10, 3, FONT_OUTLINED);
}

void FreeRosterArt(BattleRoster& roster) {
    for (int i = 0; i < kFacingCount; ++i) {
        DeleteImage(roster.facingSheets[i]);
        DeleteImage(roster.enemySheets[i]);
        // Resetting to -1 keeps EnemySheet from handing out a deleted handle.
        roster.facingSheets[i] = roster.enemySheets[i] = -1;
    }
    DeleteImage(roster.facilitySheet);
    DeleteFontHandle(roster.labelFont);
    DeleteFontHandle(roster.smallFont);
    roster.facilitySheet = roster.labelFont = roster.smallFont = -1;
}

// Facing is clamped, so 7 reads sheet 3 and -1 reads sheet 0. The fallback is decided per facing,
// so one missing enemy sheet does not affect the others.
int EnemySheet(const BattleRoster& roster, int facing) {
    const int f = std::clamp(facing, 0, kFacingCount - 1);
    return roster.enemySheets[f] >= 0 ? roster.enemySheets[f] : roster.facingSheets[f];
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

// Positions are pixels and must match the cell's corner exactly: cell (3, 2) finds a unit at (96,
// 64).
int UnitSlotAt(const BattleRoster& roster, int col, int row) {
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        const auto& unit = roster.units[slot];
        if (unit && unit->x == 32 * col && unit->y == 32 * row) return slot;
    }
    return -1;
}

// Division accepts a facility that is not aligned to the grid: x 100 counts as column 3. Only the
// cell of its top-left corner matches, however large it is.
int FacilityAt(const BattleRoster& roster, int col, int row) {
    for (int i = 0; i < kFacilitySlots; ++i) {
        const auto& facility = roster.facilities[i];
        if (facility && facility->x / 32 == col && facility->y / 32 == row) return i;
    }
    return -1;
}

// Also true for a roster that never had a facility; EnemyPhase asks only after EnemyStep has
// reported a fall.
bool AllFacilitiesLost(const BattleRoster& roster) {
    for (const auto& facility : roster.facilities)
        if (facility) return false;
    return true;
}
