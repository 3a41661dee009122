// The weapons of slots 0..11. Slots 8 and 10 belong to no unit model.
#include "content/WeaponType.h"

namespace {

struct WeaponRow {
    const char* name;
    int shotCount;
    int reload;
    int shotSpeed;
    int range;
    int shotW;  // square shots: shotW = shotH
    int blast;
    // Copied into the weapon unconverted, still in cells, whereas Shot keeps its blast size in
    // pixels.
    int blastSize;  // square blasts, cells
    int holdTime;
    bool piercing;
    int mine;
    int shotColour;   // -1 = the pool keeps its default
    int blastColour;  // -1 = the pool keeps its default
};

// Cannot clash with a real colour, since those run from 0 to 0xFFFFFF.
constexpr int kKeep = -1;

// clang-format off
constexpr WeaponRow kWeaponRows[kWeaponCount] = {
    // name                shots reload speed range shot blast size hold pierce mine shotColour blastColour
    {"近距離砲",               2,  10,  4, 3, 4,  0, 0,  0, false, 0, kKeep,    kKeep},
    {"中距離砲",               1,  20,  6, 5, 4,  0, 0,  0, false, 0, kKeep,    kKeep},
    {"長距離砲",               1,  30, 10, 8, 4,  0, 0,  0, false, 0, kKeep,    kKeep},
    {"連射砲",                 4,   5,  6, 2, 4,  0, 0,  0, false, 0, kKeep,    kKeep},
    {"貫通砲",                 1,  40, 10, 6, 8,  0, 0,  0, true,  0, kKeep,    kKeep},
    {"電磁砲",                 1,  20,  4, 3, 4,  0, 0,  8, false, 0, 0xEEEE00, kKeep},
    {"電磁網",                 1,  40, 10, 6, 4, 40, 5, 16, false, 0, 0xEEEE00, 0xEEEE00},
    {"地雷",                   1,  20,  0, 2, 4, 40, 4,  0, false, 1, kKeep,    kKeep},
    {"中距離爆撃砲",           1,  40,  6, 4, 8, 40, 3,  0, false, 0, 0xFF0000, 0xFF0000},
    {"遠距離爆撃砲",           1,  80, 10, 6, 8, 40, 5,  0, false, 0, 0xEE0000, 0xFF0000},
    {"特殊砲",                 1, 120, 10, 8, 8, 40, 5,  0, true,  0, kKeep,    kKeep},
    {"指揮官用ライフル",       1, 100,  6, 5, 4,  0, 0,  0, false, 0, kKeep,    kKeep},
};
// clang-format on

}  // namespace

WeaponTable BuildWeaponTable() {
    // All 20 slots exist from the start. The loop fills 0 to 11, and the others keep the defaults
    // with an empty shot pool.
    WeaponTable table(kWeaponSlotCount);
    for (int i = 0; i < kWeaponCount; ++i) {
        const WeaponRow& row = kWeaponRows[i];
        WeaponType& weapon = table[i];
        weapon.name = row.name;
        weapon.shotCount = row.shotCount;
        // The pool gets its full size here, before the colour steps below, which can only recolour
        // shots that already exist.
        weapon.shots.assign(row.shotCount, Shot{});
        weapon.reload = row.reload;
        weapon.shotSpeed = row.shotSpeed;
        weapon.range = row.range;
        weapon.shotW = weapon.shotH = row.shotW;
        weapon.blast = row.blast;
        weapon.blastW = weapon.blastH = row.blastSize;
        weapon.holdTime = row.holdTime;
        weapon.piercing = row.piercing;
        weapon.mine = row.mine;
        // The colour is held by the weapon and by each shot of its pool, so both are set. Slot 5
        // gets 0xEEEE00 for its shots, while its blasts keep the default.
        if (row.shotColour != kKeep) {
            weapon.shotColour = row.shotColour;
            for (Shot& shot : weapon.shots) shot.shotColour = row.shotColour;
        }
        if (row.blastColour != kKeep) {
            weapon.blastColour = row.blastColour;
            for (Shot& shot : weapon.shots) shot.blastColour = row.blastColour;
        }
    }
    return table;
}

// The copy includes the shot pool, so units with the same weapon do not share shots. The index
// must be 0 to 19, as it is not checked.
WeaponType GetWeapon(const WeaponTable& table, int index) { return table[index]; }
