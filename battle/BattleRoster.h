// Every unit of one battle: the placed player units, the live enemies, the
// facilities and the unit rows they are copied from (the pictures they are
// drawn with are in battle/BattleArt.h).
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

    BattleRoster() = default;
    // A copy has units of its own.
    BattleRoster(const BattleRoster& other);
    BattleRoster& operator=(const BattleRoster& other);
    BattleRoster(BattleRoster&&) = default;
    BattleRoster& operator=(BattleRoster&&) = default;
};

// Number of placed units, all types / one type.
int CountPlaced(const BattleRoster& roster);
int CountPlaced(const BattleRoster& roster, int typeIndex);
// Slot of the first placed unit standing on cell (col, row), -1 none.
int UnitSlotAt(const BattleRoster& roster, int col, int row);
// First facility slot lying on cell (col, row), -1 none.
int FacilityAt(const BattleRoster& roster, int col, int row);
// Whether no facility is left.
bool AllFacilitiesLost(const BattleRoster& roster);
