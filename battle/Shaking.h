// Held units and enemies shake on every drawn frame, and the shaking draws
// from the random generator: two draws for each held unit and held enemy, x
// first, the placed units by slot and then the enemies in order of entry.
// The drawing rolls them once a frame; a copy of the battle played without
// drawing rolls them too, to keep the generator in step with the game's.
#pragma once

#include <array>
#include <vector>

#include "battle/BattleRoster.h"

struct Shake {
    int x = 0;
    int y = 0;
};

struct FrameShakes {
    std::array<Shake, kMaxUnits> units{};  // by slot
    std::vector<Shake> enemies;            // by place in the roster's list
};

FrameShakes RollShakes(const BattleRoster& roster);
