// A crowded battle for the battle benchmarks: 100 placed units of every
// weapon at level 20, 60 tough enemies on the roads, five roads across a
// ground map.
#pragma once

#include <cstdlib>
#include <vector>

#include "battle/BattleSim.h"
#include "battle/LevelValues.h"
#include "content/UnitTable.h"
#include "core/Random.h"

namespace crowd {

inline Stage CrowdStage() {
    Stage stage = NewStage();
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            stage.map[row * kMapSize + col] = (row % 3 == 1) ? 0 : 1;
    stage.facilities = {MakeFacility(14, 1, 100, 0), MakeFacility(14, 13, 100, 1)};
    stage.entrances = {{0, 1}};
    return stage;
}

inline GameState CrowdState() {
    GameState state = NewGameState();
    for (int& slot : state.sortie) slot = -1;
    return state;
}

// Fills the battle; the enemies stand still and never die. The worst case
// has every unit at level 20 and refiring at once; the typical one has
// level-1 units with their own reload times.
inline void Populate(BattleSim& sim, bool worst = true) {
    SeedRandom(42);
    int placed = 0;
    for (int row = 0; row < kMapSize && placed < kMaxUnits; ++row) {
        for (int col = 0; col < kMapSize && placed < kMaxUnits; ++col) {
            if (sim.map[row * kMapSize + col] == 0) continue;
            const int type = 45 + placed % 15;  // grade III-kai of every model
            sim.Place(32 * col + 16, 32 * row + 16, type);
            Unit& unit = *sim.roster.units[placed];
            if (worst) {
                SetLevel(unit, 20);
                unit.weapon.reload = 1;  // every free shot goes out at once: full pools
            }
            ++placed;
        }
    }
    int enemies = 0;
    for (int row = 1; row < kMapSize && enemies < 60; row += 3) {
        for (int col = 0; col < kMapSize && enemies < 60; col += 1) {
            if (enemies % 5 == 4 && col % 2 == 1) continue;
            Unit enemy = sim.roster.unitTable.rows[45 + enemies % 15];
            enemy.x = 32 * col;
            enemy.y = 32 * row;
            enemy.side = kEnemySide;
            enemy.hp = 1000000;
            enemy.hpRegen = 0.0;  // regeneration would cap the HP at the maximum
            sim.roster.enemies.push_back(enemy);
            ++enemies;
        }
    }
}

// A tough enemy forgets its remembered shots now and then, as a real one
// would by dying.
inline void KeepEnemiesFresh(BattleSim& sim) {
    for (Unit& enemy : sim.roster.enemies) {
        if (enemy.hitShotIds.size() > 200) enemy.hitShotIds.clear();
        enemy.hp = 1000000;
        enemy.holdTicks = 0;
    }
}

inline int ActiveShots(const BattleSim& sim) {
    int count = 0;
    for (const auto& unit : sim.roster.units)
        if (unit)
            for (const Shot& shot : unit->weapon.shots) count += shot.active || shot.exploded;
    return count;
}

inline int PoolSize(const BattleSim& sim) {
    int count = 0;
    for (const auto& unit : sim.roster.units)
        if (unit) count += static_cast<int>(unit->weapon.shots.size());
    return count;
}

}  // namespace crowd
