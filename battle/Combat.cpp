// Combat: targeting of the placed units, hits with dodges and holds, blasts,
// the link bonus, kills and their reward.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "battle/BattleSim.h"
#include "battle/LevelValues.h"
#include "battle/Shots.h"
#include "core/Random.h"

namespace {

constexpr int kEvadeShowTicks = 5;
constexpr int kShotIdMemory = 10;  // more ids than this are forgotten on a quiet tick

// Touching edges do not overlap.
bool Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    return x2 < x1 + w1 && x1 < x2 + w2 && y2 < y1 + h1 && y1 < y2 + h2;
}

bool Remembers(const Unit& enemy, int id) {
    return std::find(enemy.hitShotIds.begin(), enemy.hitShotIds.end(), id) !=
           enemy.hitShotIds.end();
}

// The point 16 pixels ahead of the target in the direction it faces.
void AimPoint(const Unit& target, int& x, int& y) {
    x = target.x;
    y = target.y;
    switch (target.facing) {
        case 0: y += 16; break;
        case 1: x -= 16; break;
        case 2: x += 16; break;
        case 3: y -= 16; break;
        default: break;
    }
}

bool Dodges(const Unit& enemy) { return NextRandom() % 100 < enemy.evasion * 100; }

}  // namespace

void BattleSim::UnitStep() {
    // What targeting needs of each enemy, side by side; enemies do not change
    // during the step.
    struct Sighting {
        int x, y;
        bool hidden;       // stealth
        int hiddenFrom;    // stealthRange
        int side;
        bool marked;
    };
    static thread_local std::vector<Sighting> sightings;  // kept for its capacity
    sightings.clear();
    for (const Unit& enemy : roster.enemies)
        sightings.push_back({enemy.x, enemy.y, enemy.stealth, enemy.stealthRange, enemy.side,
                             enemy.marked});

    for (auto& slot : roster.units) {
        if (!slot) continue;
        Unit& unit = *slot;

        // The last enemy in range, unless a marked one comes first.
        const int range = RangeAt(unit, unit.level);
        int target = -1;
        for (size_t i = 0; i < sightings.size(); ++i) {
            const Sighting& enemy = sightings[i];
            const int cells = (std::abs(enemy.x - unit.x) + std::abs(enemy.y - unit.y)) / 32;
            if (cells > range) continue;
            if (enemy.hidden && cells >= enemy.hiddenFrom) continue;
            if (enemy.side == unit.side) continue;
            target = static_cast<int>(i);
            if (enemy.marked) break;
        }

        for (Shot& shot : unit.weapon.shots)
            if (shot.active && !shot.exploded) MoveShot(shot);

        if (unit.holdTicks > 0) {
            unit.holdTicks -= 1;  // jammed
        } else if (target >= 0) {
            int aimX, aimY;
            AimPoint(roster.enemies[target], aimX, aimY);
            FireShot(unit, std::atan2(static_cast<double>(aimY - unit.y),
                                  static_cast<double>(aimX - unit.x)));
        }

        for (Shot& shot : unit.weapon.shots) {
            if (!shot.exploded) continue;
            shot.blastTimer -= 1;
            if (shot.blastTimer <= 0) shot.active = shot.exploded = false;
        }
    }
}

int BattleSim::LinkBonus(int slot) const {
    const Unit* unit = roster.units[slot].get();
    if (unit == nullptr) return 0;
    int bonus = 0;
    for (int other = 0; other < kMaxUnits; ++other) {
        const Unit* partner = roster.units[other].get();
        if (other == slot || partner == nullptr) continue;
        const int power = LinkPowerAt(*partner, partner->level);
        if (power == 0) continue;
        const int reach = LinkRadiusAt(*partner, partner->level);
        if (std::abs(unit->x - partner->x) <= reach && std::abs(unit->y - partner->y) <= reach)
            bonus += power;
    }
    return bonus;
}

namespace {

// A unit with shots in flight or blasts, its attack with the link bonus and
// the box around everything its shots could hit. Units and shot positions do
// not change during the damage step, so all three are fixed; units without a
// shot in use cannot hit and are left out, and an enemy outside the box is
// passed over without looking at the shots.
struct Shooter {
    Unit* unit;
    int attack;
    int left, top, right, bottom;  // right and bottom excluded
};

void GrowBox(Shooter& shooter, int x, int y, int w, int h) {
    shooter.left = std::min(shooter.left, x);
    shooter.top = std::min(shooter.top, y);
    shooter.right = std::max(shooter.right, x + w);
    shooter.bottom = std::max(shooter.bottom, y + h);
}

bool Reaches(const Shooter& shooter, const Unit& enemy) {
    return Overlap(shooter.left, shooter.top, shooter.right - shooter.left,
                   shooter.bottom - shooter.top, enemy.x, enemy.y, 32, 32);
}

}  // namespace

int BattleSim::DamageStep() {
    struct Linker {
        int slot, x, y, power, reach;
    };
    Linker linkers[kMaxUnits];
    int linkerCount = 0;
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        const Unit* unit = roster.units[slot].get();
        if (unit == nullptr) continue;
        const int power = LinkPowerAt(*unit, unit->level);
        if (power != 0)
            linkers[linkerCount++] = {slot, unit->x, unit->y, power,
                                      LinkRadiusAt(*unit, unit->level)};
    }
    Shooter shooters[kMaxUnits];
    int shooterCount = 0;
    for (int slot = 0; slot < kMaxUnits; ++slot) {
        Unit* unit = roster.units[slot].get();
        if (unit == nullptr) continue;
        Shooter shooter{unit, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        bool inUse = false;
        for (const Shot& shot : unit->weapon.shots) {
            if (!shot.active && !shot.exploded) continue;
            inUse = true;
            GrowBox(shooter, shot.x - shot.w / 2, shot.y - shot.h / 2, shot.w, shot.h);
            // A flying shot of a blast weapon may burst during the step.
            if (shot.exploded || unit->weapon.blast != 0)
                GrowBox(shooter, shot.x - shot.blastW / 2, shot.y - shot.blastH / 2, shot.blastW,
                        shot.blastH);
        }
        if (!inUse) continue;
        int bonus = 0;
        for (int i = 0; i < linkerCount; ++i) {
            const Linker& l = linkers[i];
            if (l.slot != slot && std::abs(unit->x - l.x) <= l.reach && std::abs(unit->y - l.y) <= l.reach)
                bonus += l.power;
        }
        shooter.attack = AttackAt(*unit, unit->level) + bonus;
        shooters[shooterCount++] = shooter;
    }

    int earned = 0;
    auto& enemies = roster.enemies;
    static thread_local std::vector<int> hits;  // kept for its capacity
    for (size_t e = 0; e < enemies.size();) {
        Unit& enemy = enemies[e];
        bool hitThisTick = false;
        bool killed = false;
        const int defence = DefenceAt(enemy, enemy.level);
        for (int s = 0; s < shooterCount && !killed; ++s) {
            if (!Reaches(shooters[s], enemy)) continue;
            Unit* unit = shooters[s].unit;
            WeaponType& weapon = unit->weapon;
            int damage = shooters[s].attack - defence;
            if (damage <= 0) damage = 1;
            int hitCount = 0;
            // The ids of this pass's hits are remembered, and their damage
            // dealt, after the pass.
            auto land = [&](bool dodged) {
                enemy.hitShotIds.insert(enemy.hitShotIds.end(), hits.begin(), hits.end());
                if (!hits.empty()) hitThisTick = true;
                if (dodged) enemy.evadeShow = kEvadeShowTicks;
                enemy.hp = std::max(enemy.hp - static_cast<int>(hits.size()) * damage, 0);
                hitCount += static_cast<int>(hits.size());
            };

            // Direct hits of the flying shots.
            hits.clear();
            bool dodged = false;
            for (Shot& shot : weapon.shots) {
                if (!shot.active || shot.exploded) continue;
                if (!Overlap(shot.x - shot.w / 2, shot.y - shot.h / 2, shot.w, shot.h, enemy.x,
                             enemy.y, 32, 32))
                    continue;
                if (Remembers(enemy, shot.id)) continue;
                shot.active = shot.piercing;  // a plain shot is used up, dodged or not
                if (Dodges(enemy)) {
                    dodged = true;
                } else if (weapon.blast != 0) {
                    // Bursts where it is; the blast does the damage.
                    shot.exploded = true;
                    shot.blastTimer = shot.blastTotal = kBlastTicks;
                } else {
                    hits.push_back(shot.id);
                }
            }
            land(dodged);

            // Blasts, each once per enemy.
            hits.clear();
            dodged = false;
            for (Shot& shot : weapon.shots) {
                if (!shot.exploded) continue;
                if (!Overlap(shot.x - shot.blastW / 2, shot.y - shot.blastH / 2, shot.blastW,
                             shot.blastH, enemy.x, enemy.y, 32, 32))
                    continue;
                if (Remembers(enemy, shot.id)) continue;
                shot.active = true;
                if (Dodges(enemy)) dodged = true;
                else hits.push_back(shot.id);
            }
            land(dodged);

            if (enemy.hp == 0) {
                const int reward = static_cast<int>(enemy.productionCost * 0.5);
                earned += reward;
                resources = SaturatingAdd(resources, reward);
                Events().OnKill(enemy.typeIndex, enemy.x, enemy.y, reward, resources);
                enemies.erase(enemies.begin() + static_cast<long>(e));
                killed = true;
            } else if (weapon.holdTime > 0) {
                enemy.holdTicks += hitCount * weapon.holdTime;
            }
        }
        if (killed) continue;  // the next enemy now sits at index e
        if (!hitThisTick && enemy.hitShotIds.size() > kShotIdMemory) enemy.hitShotIds.clear();
        ++e;
    }
    return earned;
}
