/*
 * Computes a unit's shot and blast values at a level as base value plus growth term, and changes
 * its level with HP following along.
 */
#include "battle/LevelValues.h"

#include <algorithm>

namespace {

// Level 1 adds nothing, and fractions are cut from the total: growth 0.5 gives 0 at level 2 and 1
// at level 3.
int GrowthTerm(int level, double growth) { return static_cast<int>((level - 1) * growth); }

}  // namespace

int ShotSpeedAt(const UnitType& unit, int level) {
    return unit.weapon.shotSpeed + GrowthTerm(level, unit.shotSpeedGrowth);
}

int TravelAt(const UnitType& unit, int level) {
    const int grown = unit.weapon.mine == 1 ? GrowthTerm(level, unit.blastGrowth)
                                            : GrowthTerm(level, unit.rangeGrowth);
    return 32 * (unit.weapon.range + grown);
}

int BlastWidthAt(const UnitType& unit, int level) {
    return 64 * (GrowthTerm(level, unit.blastGrowth) + unit.weapon.blastW / 2);
}

int BlastHeightAt(const UnitType& unit, int level) {
    return 64 * (GrowthTerm(level, unit.blastHGrowth) + unit.weapon.blastH / 2);
}

void SetLevel(UnitType& unit, int newLevel) {
    newLevel = std::min(newLevel, kMaxLevel);
    // Damage already taken stays. With growth 1.5, going from level 2 to 3 adds 3 - 1 = 2. The old
    // level is read here, so unit.level is written last.
    unit.hp += GrowthTerm(newLevel, unit.hpGrowth) - GrowthTerm(unit.level, unit.hpGrowth);
    unit.hp = std::min(unit.hp, MaxHpAt(unit, newLevel));
    unit.level = newLevel;
}
