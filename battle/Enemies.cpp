// Enemies: spawning, routes to the facilities, the per-tick walk with its
// holds, HP regeneration and jamming, arrival and facility damage.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "battle/BattleSim.h"
#include "battle/LevelValues.h"

namespace {

// The field is 480 pixels wide and a unit's image takes 32 of them, which leaves 448 as the
// largest left or top edge.
constexpr int kMaxPixel = 448;  // a unit's image stays inside the field
constexpr int kRegenTicks = 60;
constexpr int kJamHoldTicks = 2;

int ClampPixel(int value) { return std::clamp(value, 0, kMaxPixel); }

enum Facing { FACING_DOWN = 0, FACING_LEFT = 1, FACING_RIGHT = 2, FACING_UP = 3 };

// Screen y grows downward, so a positive angle points down: dx 0, dy 32 gives a quarter turn and
// FACING_DOWN. The half-open ranges give each diagonal to one side; exactly down-right counts as
// down, exactly up-right as right. Left is the fall-through because its range wraps around from
// +pi to -pi.
int FacingOf(double angle) {
    static const double downRight = std::atan2(1.0, 1.0);
    static const double upRight = std::atan2(-1.0, 1.0);
    static const double downLeft = std::atan2(1.0, -1.0);
    static const double upLeft = std::atan2(-1.0, -1.0);
    if (angle >= upRight && angle < downRight) return FACING_RIGHT;
    if (angle >= downRight && angle < downLeft) return FACING_DOWN;
    if (angle >= upLeft && angle < upRight) return FACING_UP;
    return FACING_LEFT;
}

// One tick of walking; true when the enemy has arrived at its facility.
bool MoveEnemy(Unit& enemy) {
    // Without a path the enemy stands still and never counts as arrived.
    if (enemy.path.empty()) return false;
    const TilePoint first = enemy.path.front();
    // Exact equality is enough here because the steps below are cut so that they land on the
    // waypoint. Popping and then steering for the next point in the same call loses no tick at a
    // corner.
    if (enemy.x == 32 * first.col && enemy.y == 32 * first.row) {
        enemy.path.pop_front();
        if (enemy.path.empty()) return true;
    }
    const TilePoint next = enemy.path.front();
    enemy.waypointX = 32 * next.col;
    enemy.waypointY = 32 * next.row;
    const int dx = enemy.waypointX - enemy.x;
    const int dy = enemy.waypointY - enemy.y;
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    enemy.facing = FacingOf(angle);

    int speed = enemy.move;
    if (enemy.holdTicks > 0) {
        // A held enemy moves on every second tick.
        enemy.holdTicks -= 1;
        // The count is lowered before the test, so a hold of 4 runs 3 (stand), 2 (walk), 1
        // (stand), 0 (walk).
        if (enemy.holdTicks % 2 == 1) speed = 0;
    }
    // Each axis is rounded on its own: speed 3 straight along a row moves 3 pixels, on a diagonal
    // 2 and 2.
    int stepX = static_cast<int>(std::round(std::cos(angle) * speed));
    int stepY = static_cast<int>(std::round(std::sin(angle) * speed));
    // A step that would reach or pass the waypoint becomes the exact remainder. Without this an
    // enemy could swing around the point and never match it.
    if (std::abs(stepX) >= std::abs(dx)) stepX = dx;
    if (std::abs(stepY) >= std::abs(dy)) stepY = dy;
    enemy.x = ClampPixel(enemy.x + stepX);
    enemy.y = ClampPixel(enemy.y + stepY);
    // Reaching the last waypoint is not reported now; the equality test of the next call finds it.
    return false;
}

}  // namespace

void BattleSim::RouteToNearestFacility(int col, int row, bool flying,
                                       std::vector<TilePoint>& path, int& facility) const {
    RouteToNearestFacility(BuildPathGrid(map, flying), col, row, path, facility);
}

// Takes a ready grid so that RerouteAll can share one among many searches. When no facility can be
// reached the path is empty and facility is 0, so callers tell failure by the path, not by the
// slot.
void BattleSim::RouteToNearestFacility(const PathGrid& grid, int col, int row,
                                       std::vector<TilePoint>& path, int& facility) const {
    path.clear();
    facility = 0;
    bool chosen = false;
    for (int i = 0; i < kFacilitySlots; ++i) {
        const auto& target = roster.facilities[i];
        if (!target) continue;
        std::vector<TilePoint> candidate =
            FindPath(grid, TilePoint{col, row}, TilePoint{target->x / 32, target->y / 32});
        // Equal lengths keep the lower slot.
        if (!candidate.empty() && (!chosen || candidate.size() < path.size())) {
            path = std::move(candidate);
            facility = i;
            chosen = true;
        }
    }
}

void BattleSim::SpawnEnemy(int type, int level, int col, int row) {
    // An unknown type makes at() throw before the roster has been touched.
    const Unit& row0 = roster.unitTable.rows.at(type);
    std::vector<TilePoint> path;
    int facility = 0;
    RouteToNearestFacility(col, row, row0.flying, path, facility);
    // The enemy is a copy of its type's row. The reference is taken after push_back, which may
    // move the whole vector.
    roster.enemies.push_back(row0);
    Unit& enemy = roster.enemies.back();
    enemy.x = ClampPixel(32 * col);
    enemy.y = ClampPixel(32 * row);
    SetLevel(enemy, level);
    enemy.side = kEnemySide;
    enemy.targetFacility = facility;
    enemy.path.assign(path.begin(), path.end());
    enemy.entry = TilePoint{col, row};
    // Reports the level SetLevel left on the unit, which can be lower than the requested one
    // because of the cap.
    Events().OnSpawn(type, enemy.level, TilePoint{col, row}, facility,
                     static_cast<int>(path.size()));
}

// Handles the enemies in order: regeneration, jamming, walk, arrival. Returns true as soon as a
// facility falls, which leaves the later enemies without their step in this tick and their old
// routes in need of replacement.
bool BattleSim::EnemyStep() {
    // Placed units stand still: their positions side by side for the jamming.
    struct Spot {
        int x, y;
        Unit* unit;
    };
    Spot spots[kMaxUnits];
    int spotCount = 0;
    for (auto& unit : roster.units)
        if (unit) spots[spotCount++] = {unit->x, unit->y, unit.get()};

    auto& enemies = roster.enemies;
    // The index advances only when the enemy stays; after an erase the next enemy has moved to the
    // same index.
    for (size_t e = 0; e < enemies.size();) {
        Unit& enemy = enemies[e];
        if (enemy.evadeShow > 0) enemy.evadeShow -= 1;

        if (enemy.hpRegen != 0.0) {
            const int maxHp = MaxHpAt(enemy, enemy.level);
            // A timer at 0 heals at once, is set to 60 and drops to 59 in the same tick, so heals
            // come exactly 60 ticks apart. The healed amount is cut to a whole number: 0.05 of 230
            // HP gives 11.
            if (enemy.regenTimer <= 0) {
                enemy.hp = std::min(enemy.hp + static_cast<int>(enemy.hpRegen * maxHp), maxHp);
                enemy.regenTimer = kRegenTicks;
            }
            if (enemy.regenTimer > 0) enemy.regenTimer -= 1;
        }

        // Reach is measured along the axes, not as a circle. With range 2 it is 64 pixels: a unit
        // 32 across and 32 down is jammed, one 64 across and 32 down is not.
        const int jamReach = 32 * enemy.jamRange;
        for (int i = 0; i < spotCount; ++i) {
            if (std::abs(spots[i].x - enemy.x) + std::abs(spots[i].y - enemy.y) <= jamReach)
                spots[i].unit->holdTicks = kJamHoldTicks;
        }

        if (!MoveEnemy(enemy)) {
            ++e;
            continue;
        }

        // Arrived: the facility takes the enemy's attack and the enemy is gone.
        bool destroyed = false;
        const int target = enemy.targetFacility;
        auto& facility = roster.facilities[target];
        // If the target slot is already empty the enemy still leaves the field, without damage or
        // events.
        if (facility) {
            // The floor at 0 lets the test for destruction be a plain comparison with 0.
            facility->hp = std::max(facility->hp - AttackAt(enemy, enemy.level), 0);
            Events().OnArrive(enemy.typeIndex, target, facility->hp, enemy.entry);
            if (facility->hp == 0) {
                // Emptying the slot is what makes the route search skip this facility from now on.
                facility.reset();
                destroyed = true;
                Events().OnDestroyed(target);
            }
        }
        // This ends the life of the enemy reference, so its attack, type and entry had to be read
        // before.
        enemies.erase(enemies.begin() + static_cast<long>(e));
        // The rest wait for their new routes.
        if (destroyed) return true;
    }
    return false;
}

// Every enemy walks anew from the cell of its top-left pixel. Enemies of the
// same kind on the same cell get the same route, so it is searched once.
void BattleSim::RerouteAll() {
    struct Route {
        std::vector<TilePoint> path;
        int facility;
    };
    std::unordered_map<int, Route> routes;
    const PathGrid walking = BuildPathGrid(map, false);
    const PathGrid flying = BuildPathGrid(map, true);
    for (Unit& enemy : roster.enemies) {
        // Positions between cells round down: x 50 belongs to column 1.
        const int col = enemy.x / 32;
        const int row = enemy.y / 32;
        // Doubling the cell number leaves the lowest bit for walking or flying, so the two kinds
        // never share a route on one cell.
        const int key = (row * kMapSize + col) * 2 + (enemy.flying ? 1 : 0);
        auto found = routes.find(key);
        if (found == routes.end()) {
            Route route;
            RouteToNearestFacility(enemy.flying ? flying : walking, col, row, route.path,
                                   route.facility);
            found = routes.emplace(key, std::move(route)).first;
        }
        // Copied rather than moved, since later enemies may need the same stored route.
        enemy.path.assign(found->second.path.begin(), found->second.path.end());
        enemy.targetFacility = found->second.facility;
    }
}
