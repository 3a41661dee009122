// The player's commands: choosing a type, placing, selecting, recalling,
// upgrading, marking an enemy and cancelling, with the panel's rules.
#include <algorithm>

#include "battle/BattleSim.h"
#include "battle/LevelValues.h"

namespace {

bool IsType(int type) { return type >= 0 && type < kUnitTypeCount; }

}  // namespace

// The first matching slot counts. A type in no slot also gives 0, so the result can always index
// slots but does not prove that the type is there.
int BattleSim::SlotOf(int type) const {
    for (int i = 0; i < kSortieSlots; ++i)
        if (slots[i].typeIndex == type) return i;
    return 0;
}

// Three limits apply together: the cap on all placed units, the cost, and the owned number of this
// type. With 3 owned and 3 placed it refuses whatever the resources.
bool BattleSim::CanProduce(int type) const {
    if (!IsType(type)) return false;
    const ProductionSlot& slot = slots[SlotOf(type)];
    return CountPlaced(roster) < kMaxUnits &&
           resources >= roster.unitTable.rows[type].productionCost && slot.placed < slot.owned;
}

// A refused choice leaves the earlier type and the panel mode as they were.
bool BattleSim::ChooseType(int type) {
    if (!CanProduce(type)) return false;
    chosenType = type;
    panelMode = PANEL_PLACING;
    return true;
}

// Counts the roster anew instead of adding or subtracting one, so it must run after the unit has
// been put in or removed.
void BattleSim::RecountPlaced(int type) { slots[SlotOf(type)].placed = CountPlaced(roster, type); }

// Puts a unit into the first free roster slot without charging for it or testing the ground;
// ClickPlacement does both. The position snaps to the cell: x 100 becomes 96, and 448 is the last
// of the 15 columns.
bool BattleSim::Place(int x, int y, int type) {
    if (!IsType(type)) return false;
    const int col = x / 32;
    const int row = y / 32;
    if (UnitSlotAt(roster, col, row) >= 0) return false;
    for (auto& slot : roster.units) {
        if (slot) continue;
        slot = std::make_unique<Unit>(roster.unitTable.rows[type]);
        slot->x = std::clamp(32 * col, 0, 448);
        slot->y = std::clamp(32 * row, 0, 448);
        slot->side = kPlayerSide;
        return true;
    }
    return false;  // all slots in use
}

bool BattleSim::ClickPlacement(int x, int y) {
    if (chosenType == -1) return false;
    if (!(0 < x && x < kFieldPixels && 0 < y && y < kFieldPixels)) return false;
    if (!IsBuildable(field, x / 32, y / 32)) return false;
    // Nothing is paid before Place succeeds, so an occupied cell or a full roster costs nothing.
    if (!Place(x, y, chosenType)) return false;
    const int type = chosenType;
    resources -= roster.unitTable.rows[type].productionCost;
    RecountPlaced(type);
    Events().OnPlace(type, TilePoint{x / 32, y / 32}, resources);
    // Placing goes on while another unit can be produced. With 250 resources and a cost of 100,
    // two clicks leave 50 and the second returns the panel to idle. The recount above must come
    // first, since CanProduce reads placed.
    if (!CanProduce(type)) {
        chosenType = -1;
        panelMode = PANEL_IDLE;
    }
    return true;
}

bool BattleSim::SelectUnitAt(int col, int row) {
    const int slot = UnitSlotAt(roster, col, row);
    if (slot < 0) return false;
    selectedUnit = slot;
    panelMode = PANEL_UNIT_SELECTED;
    return true;
}

// The slot must hold a unit. The fraction is dropped: 105 for production and 50 for upgrades at a
// rate of 0.5 give 77.
int BattleSim::RecallRefund(int slot) const {
    const Unit& unit = *roster.units[slot];
    return static_cast<int>((unit.productionCost + unit.upgradeSpent) * unit.recallRefund);
}

int BattleSim::UpgradeCost(int slot) const {
    const Unit& unit = *roster.units[slot];
    // Multiplies before halving: level 3 at a production cost of 75 is 225 / 2 = 112.
    return unit.level * unit.productionCost / 2;
}

bool BattleSim::RecallSelected() {
    if (selectedUnit < 0 || selectedUnit >= kMaxUnits || !roster.units[selectedUnit]) return false;
    auto& slot = roster.units[selectedUnit];
    // Type, cell and refund are all read from the unit, so they must be taken before the reset
    // destroys it.
    const int type = slot->typeIndex;
    const TilePoint cell{slot->x / 32, slot->y / 32};
    resources = SaturatingAdd(resources, RecallRefund(selectedUnit));
    slot.reset();  // its shots go with it
    RecountPlaced(type);
    selectedUnit = -1;
    panelMode = PANEL_IDLE;
    Events().OnRecall(cell, resources);
    return true;
}

bool BattleSim::UpgradeSelected() {
    if (selectedUnit < 0 || selectedUnit >= kMaxUnits || !roster.units[selectedUnit]) return false;
    Unit& unit = *roster.units[selectedUnit];
    // Taken before the level rises, because the cost depends on it: at production cost 100, going
    // from level 3 to 4 costs 150, not 200.
    const int cost = UpgradeCost(selectedUnit);
    if (unit.level + 1 > kMaxLevel || resources < cost) return false;
    resources -= cost;
    SetLevel(unit, unit.level + 1);
    // RecallRefund counts this sum, so part of the upgrades comes back on recall.
    unit.upgradeSpent += cost;
    Events().OnUpgrade(TilePoint{unit.x / 32, unit.y / 32}, unit.level, resources);
    return true;
}

// Old marks are cleared even when nothing is hit, so at most one enemy is marked. Where enemies
// overlap, the first in the list wins. The edges do not count: an enemy at x 64 is hit from 65 to
// 95.
bool BattleSim::MarkEnemyAt(int x, int y) {
    for (Unit& enemy : roster.enemies) enemy.marked = false;
    for (Unit& enemy : roster.enemies) {
        if (enemy.x < x && x < enemy.x + 32 && enemy.y < y && y < enemy.y + 32) {
            enemy.marked = true;
            return true;
        }
    }
    return false;
}

bool BattleSim::ClickMark(int x, int y) {
    if (!MarkEnemyAt(x, y)) return false;
    panelMode = PANEL_ENEMY_MARKED;
    return true;
}

// Drops what belongs to the given mode, which need not be the current one. Any other value returns
// early and leaves panelMode alone.
void BattleSim::Cancel(int mode) {
    switch (mode) {
        case PANEL_PLACING:
            chosenType = -1;
            break;
        case PANEL_UNIT_SELECTED:
            selectedUnit = -1;
            break;
        case PANEL_ENEMY_MARKED:
            for (Unit& enemy : roster.enemies) enemy.marked = false;
            break;
        default:
            return;
    }
    panelMode = PANEL_IDLE;
}
