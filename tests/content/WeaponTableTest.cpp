/*
 * Builds the weapon table afresh in each test and checks it by slot number, so the tests share no
 * state and can run in any order. Slots 0 to 11 hold named weapons, and 12 to 19 are fillers
 * without shots. Totals over the twelve weapons pin the numeric columns, while names, piercing and
 * shot colours are looked up in particular slots and so depend on the order of the table. The last
 * test changes a weapon taken out with GetWeapon and then looks at the table again.
 */
#include <gtest/gtest.h>

#include "content/WeaponType.h"

namespace {

TEST(WeaponTable, TwentySlotsOfWhichTwelveAreWeapons) {
    const WeaponTable table = BuildWeaponTable();
    ASSERT_EQ(table.size(), 20u);
    for (int i = 12; i < 20; ++i) {
        EXPECT_EQ(table[i].name, "");
        EXPECT_EQ(table[i].shotCount, 0);
        EXPECT_EQ(table[i].reload, 5);
        EXPECT_TRUE(table[i].shots.empty());
    }
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(table[i].name.empty()) << i;
}

TEST(WeaponTable, ColumnSums) {
    const WeaponTable table = BuildWeaponTable();
    int shotCount = 0, reload = 0, shotSpeed = 0, range = 0, shotW = 0, blast = 0, blastW = 0,
        holdTime = 0, piercing = 0, mine = 0, pool = 0;
    for (int i = 0; i < 12; ++i) {
        const WeaponType& w = table[i];
        shotCount += w.shotCount;
        reload += w.reload;
        shotSpeed += w.shotSpeed;
        range += w.range;
        shotW += w.shotW + w.shotH;
        blast += w.blast;
        blastW += w.blastW + w.blastH;
        holdTime += w.holdTime;
        piercing += w.piercing;
        mine += w.mine;
        // Counts the shots really present in the pool. Its total must be 16, the same as the sum
        // of shotCount.
        pool += (int)w.shots.size();
        EXPECT_EQ(w.power, 0);
    }
    EXPECT_EQ(shotCount, 16);
    EXPECT_EQ(pool, 16);
    EXPECT_EQ(reload, 525);
    EXPECT_EQ(shotSpeed, 82);
    EXPECT_EQ(range, 58);
    EXPECT_EQ(shotW, 2 * (8 * 4 + 4 * 8));
    EXPECT_EQ(blast, 5 * 40);
    EXPECT_EQ(blastW, 2 * (5 + 4 + 3 + 5 + 5));
    EXPECT_EQ(holdTime, 24);
    EXPECT_EQ(piercing, 2);
    EXPECT_EQ(mine, 1);
}

TEST(WeaponTable, NamesAndTheRapidFireDefaultReload) {
    const WeaponTable table = BuildWeaponTable();
    EXPECT_EQ(table[0].name, "近距離砲");
    EXPECT_EQ(table[3].name, "連射砲");
    EXPECT_EQ(table[3].reload, 5);
    EXPECT_EQ(table[7].name, "地雷");
    EXPECT_EQ(table[7].shotSpeed, 0);
    EXPECT_EQ(table[11].name, "指揮官用ライフル");
    EXPECT_EQ(table[10].name, "特殊砲");
    EXPECT_TRUE(table[10].piercing);
    EXPECT_TRUE(table[4].piercing);
}

// The colours every shot of a pool carries: white with a red blast unless set.
TEST(WeaponTable, PoolColours) {
    const WeaponTable table = BuildWeaponTable();
    struct Case {
        int slot;
        int shot;
        int blast;
    };
    const Case cases[] = {
        {0, 0xFFFFFF, 0xFF0000}, {3, 0xFFFFFF, 0xFF0000}, {5, 0xEEEE00, 0xFF0000},
        {6, 0xEEEE00, 0xEEEE00}, {7, 0xFFFFFF, 0xFF0000}, {8, 0xFF0000, 0xFF0000},
        {9, 0xEE0000, 0xFF0000}, {10, 0xFFFFFF, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Without this an empty pool would skip the loop below and the colours would pass
        // unchecked.
        ASSERT_FALSE(table[c.slot].shots.empty());
        for (const Shot& shot : table[c.slot].shots) {
            EXPECT_EQ(shot.shotColour, c.shot);
            EXPECT_EQ(shot.blastColour, c.blast);
            EXPECT_FALSE(shot.active);
            EXPECT_FALSE(shot.exploded);
        }
    }
    EXPECT_EQ(table[3].shots.size(), 4u);
}

TEST(WeaponTable, GetWeaponCopiesThePool) {
    const WeaponTable table = BuildWeaponTable();
    WeaponType copy = GetWeapon(table, 0);
    // Slot 0 has two shots, so index 1 is valid. Both a changed element and a changed length must
    // stay in the copy.
    copy.shots[1].active = true;
    copy.shots.pop_back();
    EXPECT_EQ(table[0].shots.size(), 2u);
    EXPECT_FALSE(table[0].shots[1].active);
}

}  // namespace
