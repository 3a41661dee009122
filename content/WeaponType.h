// The twelve weapons the unit models carry, with their shot pools.
#pragma once

#include <string>
#include <vector>

#include "content/Shot.h"

struct WeaponType {
    std::string name;
    int power = 0;     // damage base; a unit row sets it to its attack
    int holdTime = 0;  // ticks added to a hit enemy's holdTicks; 0 = none
    int shotW = 4;     // shot size, pixels
    int shotH = 4;
    int blast = 0;   // non-zero: a hit turns the shot into a blast
    int blastW = 0;  // blast size, cells
    int blastH = 0;
    bool piercing = false;
    int shotSpeed = 0;  // pixels per tick; 0 for the mine
    int range = 0;      // cells
    int shotCount = 0;  // size of the shot pool
    int reload = 5;     // ticks between two shots
    int cooldown = 0;   // battle-time: ticks to the next shot
    int mine = 0;       // 1 = laid as a blast at the firing unit's centre
    int shotColour = kShotColour;
    int blastColour = kBlastColour;
    std::vector<Shot> shots;
};

constexpr int kWeaponSlotCount = 20;  // slots 0..11 hold weapons
constexpr int kWeaponCount = 12;

// Slots 0..19; slots 12..19 keep the defaults.
using WeaponTable = std::vector<WeaponType>;

WeaponTable BuildWeaponTable();
WeaponType GetWeapon(const WeaponTable& table, int index);  // full copy
