/*
 * Fires shots from a weapon's fixed pool and flies them one tick at a time. FireShot takes an
 * entry that is neither active nor exploded and fills it from the unit's current level; MoveShot
 * clears active at the field's edge or at the end of its travel, which lets the entry be reused.
 */
#include "battle/Shots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/LevelValues.h"
#include "core/Random.h"

void MoveShot(Shot& shot) {
    const double fx = shot.speed * shot.dirX + shot.fracX;
    const int dx = static_cast<int>(fx);
    // The lost fraction is carried over: 2.5 pixels a tick moves 2, then 3.
    shot.fracX = fx - dx;
    const double fy = shot.speed * shot.dirY + shot.fracY;
    const int dy = static_cast<int>(fy);
    shot.fracY = fy - dy;
    if (shot.x + dx < -shot.w || shot.x + dx > 480) shot.active = false;
    else shot.x += dx;
    if (shot.y + dy < -shot.h || shot.y + dy > 480) shot.active = false;
    else shot.y += dy;
    // Both axes are added, so a diagonal shot uses up its distance sooner than a straight one.
    shot.remaining -= std::abs(dx) + std::abs(dy);
    if (shot.remaining < 0) shot.active = false;
}

void FireShot(UnitType& unit, double angle) {
    WeaponType& weapon = unit.weapon;
    weapon.cooldown -= 1;
    if (weapon.cooldown > 0) return;
    auto free = std::find_if(weapon.shots.begin(), weapon.shots.end(),
                             [](const Shot& shot) { return !shot.active && !shot.exploded; });
    // Without a free shot the cooldown stays spent: it fires once one is back.
    if (free == weapon.shots.end()) return;
    Shot& shot = *free;
    shot.x = unit.x + 16;
    shot.y = unit.y + 16;
    shot.dirX = std::cos(angle);
    shot.dirY = std::sin(angle);
    shot.fracX = shot.fracY = 0.0;
    shot.radius = weapon.shotW / 2;
    shot.w = weapon.shotW;
    shot.h = weapon.shotH;
    shot.speed = ShotSpeedAt(unit, unit.level);
    shot.remaining = TravelAt(unit, unit.level);
    shot.blastW = BlastWidthAt(unit, unit.level);
    shot.blastH = BlastHeightAt(unit, unit.level);
    shot.active = true;
    shot.exploded = false;
    shot.id = NextRandom() % 10000 + 1;
    shot.piercing = weapon.piercing;
    if (weapon.mine == 1) {
        // A mine is laid as a blast where the unit stands.
        shot.exploded = true;
        shot.blastTimer = shot.blastTotal = kBlastTicks;
    }
    // With a reload of 3 the third call from now fires again.
    weapon.cooldown = weapon.reload;
}
