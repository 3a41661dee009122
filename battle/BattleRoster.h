// Every unit of one battle: the placed player units, the live enemies, the
// facilities, the unit rows they are copied from, and the pictures and fonts
// they are drawn with (left at -1 when the battle runs without a window).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "content/Stage.h"
#include "content/UnitTable.h"

// A placed unit or an enemy: a full copy of its type's row.
using Unit = UnitType;

constexpr int kMaxUnits = 100;
constexpr int kFacilitySlots = 4;
constexpr int kPlayerSide = 1;
constexpr int kEnemySide = 2;
constexpr int kFacingCount = 4;

struct BattleRoster {
    std::vector<Unit> enemies;                          // in order of entry
    std::array<std::unique_ptr<Unit>, kMaxUnits> units;  // empty slots are null
    int maxUnits = kMaxUnits;
    UnitTable unitTable;
    std::array<std::optional<Facility>, kFacilitySlots> facilities;  // destroyed = empty
    int facingSheets[kFacingCount] = {-1, -1, -1, -1};  // "mapmeka1.bmp" ..
    int enemySheets[kFacingCount] = {-1, -1, -1, -1};   // "mapenemy1.bmp" .., -1 missing
    int facilitySheet = -1;                              // "town.bmp"
    int labelFont = -1;  // "Lv.%d" and "+%d"
    int smallFont = -1;  // "回避"

    BattleRoster() = default;
    // A copy has its own units and unit rows; the picture and font handles
    // are shared, and only the roster that loaded them frees them.
    BattleRoster(const BattleRoster& other);
    BattleRoster& operator=(const BattleRoster& other);
    BattleRoster(BattleRoster&&) = default;
    BattleRoster& operator=(BattleRoster&&) = default;
};

// The unit sheets, the facility sheet and the two label fonts.
void LoadRosterArt(BattleRoster& roster);
void FreeRosterArt(BattleRoster& roster);

// The sheet an enemy facing `facing` is drawn from: its own livery, or the
// unit sheet when the data folder has none.
int EnemySheet(const BattleRoster& roster, int facing);

// Number of placed units, all types / one type.
int CountPlaced(const BattleRoster& roster);
int CountPlaced(const BattleRoster& roster, int typeIndex);
// Slot of the first placed unit standing on cell (col, row), -1 none.
int UnitSlotAt(const BattleRoster& roster, int col, int row);
// First facility slot lying on cell (col, row), -1 none.
int FacilityAt(const BattleRoster& roster, int col, int row);
// Whether no facility is left.
bool AllFacilitiesLost(const BattleRoster& roster);
