/*
 * Gives each held unit and enemy a small random offset for one frame; anything not held gets zero
 * and takes no draw.
 */
#include "battle/Shaking.h"

#include "core/Random.h"

namespace {

Shake Roll(bool held) {
    Shake shake;
    if (!held) return shake;
    // A draw of 0 gives -5, one of 19 gives 4.
    shake.x = NextRandom() % 10 - 5;
    shake.y = NextRandom() % 10 - 5;
    return shake;
}

}  // namespace

FrameShakes RollShakes(const BattleRoster& roster) {
    FrameShakes shakes;
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        const Unit* unit = roster.units[slot].get();
        if (unit != nullptr) shakes.units[slot] = Roll(unit->holdTicks > 0);
    }
    shakes.enemies.reserve(roster.enemies.size());
    for (const Unit& enemy : roster.enemies) shakes.enemies.push_back(Roll(enemy.holdTicks >= 1));
    return shakes;
}
