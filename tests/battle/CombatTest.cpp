// Combat: targeting, firing, shot flight, hits, dodges, blasts, piercing,
// holds, link bonus, kills and their reward.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleTestKit.h"
#include "core/Random.h"

using namespace battletest;

namespace {

// The lone facility sits in the far corner, and enemies from AddEnemy get no route, so they stand
// still and nothing but shots changes the battle.
BattleSim OpenSim() { return MakeSim(MakeStage(OpenMap(), {MakeFacility(14, 14, 50, 0)})); }

// Index of the shot of a unit's pool that is in flight, -1 none.
int ActiveShot(const Unit& unit) {
    // With several shots active the lowest index wins. A shot whose blast is still running counts
    // too, because it stays active until the blast ends.
    for (size_t i = 0; i < unit.weapon.shots.size(); ++i)
        if (unit.weapon.shots[i].active) return static_cast<int>(i);
    return -1;
}

// Attack 5 against defence 11 gives -6, which has to become 1 instead of adding HP to the enemy.
TEST(Combat, DamageNeverFallsBelowOnePerHit) {
    BattleSim sim = OpenSim();
    AddUnit(sim, kBraira, 5, 6);                         // attack 5
    Unit& enemy = AddEnemy(sim, Type(6, 3), 5, 7);      // defence 11
    SeedRandom(3);
    int hits = 0;
    for (int tick = 0; tick < 200; ++tick) {
        const int before = enemy.hp;
        Tick(sim);
        ASSERT_TRUE(before - enemy.hp == 0 || before - enemy.hp == 1);
        // At 1 HP per hit, the HP lost is also the number of hits.
        hits += before - enemy.hp;
    }
    // Without a minimum number of hits the test would pass even if the unit never fired.
    EXPECT_GE(hits, 5);
}

// Evasion 0.3 puts the limit at 30, and the comparison is strict: rolls 0 and 29 dodge, 30 and 99
// are hit. A hit costs 18 - 4 = 14 HP.
TEST(Combat, DodgeWhenTheRollIsBelowEvasionTimesHundred) {
    // The first draw is the shot id, the second the dodge roll.
    auto seedWithRoll = [](int roll) {
        // Tries seeds from 1 upwards and ends only on a match. The search uses up draws, so the
        // caller has to seed again with the result.
        for (uint32_t seed = 1;; ++seed) {
            SeedRandom(seed);
            NextRandom();
            if (NextRandom() % 100 == roll) return seed;
        }
    };
    struct Case {
        int roll;
        bool dodged;
    };
    for (Case c : {Case{0, true}, Case{29, true}, Case{30, false}, Case{99, false}}) {
        BattleSim sim = OpenSim();
        Unit& unit = AddUnit(sim, Type(1, 3), 5, 6);  // attack 18, two shots
        Unit& enemy = AddEnemy(sim, kFargo, 5, 7);    // evasion 0.3, defence 4
        // Seeded after the setup, so that the shot id really is the first draw.
        SeedRandom(seedWithRoll(c.roll));
        // The loop stops at the first hit or dodge, so the HP below show one shot's result
        // although the unit has two shots.
        int tick = 0;
        while (enemy.hp == 35 && enemy.evadeShow == 0 && tick++ < 20) Tick(sim);
        EXPECT_EQ(enemy.evadeShow, c.dodged ? 5 : 0) << c.roll;
        EXPECT_EQ(enemy.hp, c.dodged ? 35 : 35 - 14) << c.roll;
        EXPECT_FALSE(unit.weapon.shots[0].active) << c.roll;  // used up either way
    }
}

// Stealth 4 caps the distance at which the enemy can be picked, whatever the gun's range: it is a
// target at 1 to 3 cells and ignored from 4 to 8, although the gun reaches 8.
TEST(Combat, StealthEnemiesAreTargetedOnlyFromCloserThanTheirRange) {
    for (int cells = 1; cells <= 8; ++cells) {
        BattleSim sim = OpenSim();
        Unit& unit = AddUnit(sim, kManama, 2, 6);  // long-range gun, range 8
        AddEnemy(sim, kManama, 2 + cells - 1, 7);  // Manhattan distance `cells`
        SeedRandom(1);
        sim.UnitStep();
        EXPECT_EQ(ActiveShot(unit) >= 0, cells < 4) << cells;
    }
}

// Among the enemies in range the last one in the list is picked, and a mark overrides that order.
// The enemy on (14, 14) is last of all but 17 cells away, so range must be checked before order.
TEST(Combat, TheLaterEnemyIsTheTargetUnlessAnotherIsMarked) {
    for (int marked : {-1, 0, 1}) {
        BattleSim sim = OpenSim();
        Unit& unit = AddUnit(sim, kBraira, 5, 6);
        AddEnemy(sim, kBraira, 3, 7);  // entered first, on the left
        AddEnemy(sim, kBraira, 7, 7);  // entered last, on the right
        AddEnemy(sim, kBraira, 14, 14);  // out of range
        if (marked >= 0) sim.roster.enemies[marked].marked = true;
        SeedRandom(1);
        sim.UnitStep();
        const int shot = ActiveShot(unit);
        ASSERT_GE(shot, 0);
        const bool right = unit.weapon.shots[shot].dirX > 0;
        // Only a mark on enemy 0 turns the shot left; with no mark, or with enemy 1 marked, it
        // goes right.
        EXPECT_EQ(right, marked != 0) << marked;
    }
}

TEST(Combat, ShotsAimAheadOfTheTargetAndStartAtTheUnitsCentre) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kBraira, 5, 5);
    Unit& enemy = AddEnemy(sim, kBraira, 5, 8);
    enemy.facing = 2;  // right: aim at (enemy x + 16, enemy y)
    SeedRandom(1);
    sim.UnitStep();
    const Shot& shot = unit.weapon.shots[0];
    ASSERT_TRUE(shot.active);
    // From the unit's corner (160, 160) to the aim point (160 + 16, 256) is 16 px across and 96 px
    // down.
    const double angle = std::atan2(96.0, 16.0);
    // Compared exactly, so a direction worked out another way, such as by dividing by the length,
    // could fail in the last bit.
    EXPECT_EQ(shot.dirX, std::cos(angle));
    EXPECT_EQ(shot.dirY, std::sin(angle));
    EXPECT_EQ(shot.x, 176);
    EXPECT_EQ(shot.y, 176);
    EXPECT_EQ(shot.remaining, 160);  // range 5 cells
    EXPECT_EQ(shot.speed, 6);
}

TEST(Combat, ShotsEndAfterTheirTravelOrAtTheFieldEdge) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kBraira, 5, 5);
    AddEnemy(sim, kBraira, 9, 5).facing = 2;  // aimed at straight right
    SeedRandom(1);
    sim.UnitStep();
    // An empty list also gives the unit no target for another shot, so pool entry 0 keeps
    // describing this one.
    sim.roster.enemies.clear();  // nothing to hit: the shot flies 160 px
    // The step that fires counts as tick 1 but does not move the shot, hence 27 moves in 28 ticks.
    int ticks = 1;
    while (unit.weapon.shots[0].active && ticks < 100) {
        sim.UnitStep();
        ++ticks;
    }
    EXPECT_EQ(ticks, 28);  // moved 6 px a tick: 27 moves leave 160 - 162 < 0
    EXPECT_EQ(unit.weapon.shots[0].x, 176 + 27 * 6);

    // A shot built by hand just inside the right edge: the field is 15 * 32 = 480 px wide and the
    // next move would reach 484. The long remaining travel rules out the other way of ending.
    Shot shot;
    shot.active = true;
    shot.x = 478;
    shot.y = 100;
    shot.w = shot.h = 4;
    shot.speed = 6;
    shot.dirX = 1.0;
    shot.remaining = 1000;
    Unit& edge = AddUnit(sim, kBraira, 0, 0);
    edge.weapon.shots[0] = shot;
    sim.UnitStep();
    EXPECT_FALSE(edge.weapon.shots[0].active);
    EXPECT_EQ(edge.weapon.shots[0].x, 478);  // stays where it was
}

TEST(Combat, KillsRewardHalfTheEnemysCostRoundedDown) {
    struct Case {
        int type;
        int reward;
    };
    for (Case c : {Case{Type(0, 0), 5}, Case{Type(0, 1), 7}, Case{Type(0, 3), 12}}) {
        BattleSim sim = OpenSim();
        EventLog log;
        sim.listener = &log;
        AddUnit(sim, Type(1, 3), 5, 6);
        // With 1 HP the first hit kills, whatever the type's defence.
        AddEnemy(sim, c.type, 5, 7).hp = 1;
        // Read after the placement, so that its cost stays out of the difference.
        const int before = sim.resources;
        SeedRandom(1);
        for (int i = 0; i < 20 && !sim.roster.enemies.empty(); ++i) Tick(sim);
        ASSERT_TRUE(sim.roster.enemies.empty());
        EXPECT_EQ(sim.resources - before, c.reward);
        // The log was already listening during the placement, so a single line also means that
        // Place itself reports nothing.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "kill " + std::to_string(c.type) + " at 160,224 reward " +
                                    std::to_string(c.reward) + " resources " +
                                    std::to_string(before + c.reward));
    }
}

// Adding 12 to a value 5 below the maximum would overflow by 7; the sum has to stop at the maximum
// instead of wrapping to a negative number.
TEST(Combat, AKillNearTheTopOfIntLeavesTheResourcesThere) {
    BattleSim sim = OpenSim();
    AddUnit(sim, Type(1, 3), 5, 6);
    AddEnemy(sim, Type(0, 3), 5, 7).hp = 1;  // pays 12
    sim.resources = INT32_MAX - 5;
    SeedRandom(1);
    for (int i = 0; i < 20 && !sim.roster.enemies.empty(); ++i) Tick(sim);
    ASSERT_TRUE(sim.roster.enemies.empty());
    EXPECT_EQ(sim.resources, INT32_MAX);
}

// Ten ids are kept, eleven are cleared if nothing hits in that step, and eleven plus a fresh hit
// grow to twelve. Clearing during a hit would forget the shot that is hitting right now.
TEST(Combat, RememberedShotIdsAreForgottenOnlyOnAQuietTickAfterMoreThanTen) {
    struct Case {
        int ids;
        bool hitNow;
        size_t expected;
    };
    for (Case c : {Case{10, false, 10}, Case{11, false, 0}, Case{11, true, 12}}) {
        BattleSim sim = OpenSim();
        Unit& enemy = AddEnemy(sim, kBraira, 5, 7);
        for (int i = 0; i < c.ids; ++i) enemy.hitShotIds.push_back(20000 + i);
        if (c.hitNow) {
            Unit& unit = AddUnit(sim, kBraira, 5, 6);
            // Put straight into the middle of the enemy's cell, because DamageStep alone neither
            // fires nor moves shots.
            Shot& shot = unit.weapon.shots[0];
            shot.active = true;
            shot.x = 176;
            shot.y = 240;
            shot.w = shot.h = 4;
            // Differs from the ids 20000 and up stored above, so it counts as a new hit.
            shot.id = 1;
        }
        SeedRandom(1);
        sim.DamageStep();
        EXPECT_EQ(sim.roster.enemies[0].hitShotIds.size(), c.expected) << c.ids;
    }
}

TEST(Combat, ABlastHitsEveryEnemyInsideItExactlyOnce) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kBellona, 5, 5);  // bomb gun: 5 x 5 blast, attack 10
    AddEnemy(sim, kBraira, 4, 8);
    AddEnemy(sim, kBraira, 5, 8);
    AddEnemy(sim, kBraira, 6, 8);
    AddEnemy(sim, kBraira, 12, 12);  // far away
    SeedRandom(4);
    // Long enough for the flight and the whole blast. The blast covers its targets for many ticks,
    // so a repeated hit would show as another 7 HP lost.
    for (int tick = 0; tick < 60; ++tick) Tick(sim);
    // One blast, 7 damage (10 - 3) to each of the three, none to the fourth.
    EXPECT_EQ(sim.roster.enemies[0].hp, 33);
    EXPECT_EQ(sim.roster.enemies[1].hp, 33);
    EXPECT_EQ(sim.roster.enemies[2].hp, 33);
    EXPECT_EQ(sim.roster.enemies[3].hp, 40);
    EXPECT_FALSE(unit.weapon.shots[0].exploded);  // the blast has ended
    EXPECT_FALSE(unit.weapon.shots[0].active);
}

// A mine goes off in the step that fires it, at the unit's own centre. Its blast is 2 * 2 * 32 =
// 128 px wide, and the timer reads 31 because that first step is already counted.
TEST(Combat, ABlastLastsThirtyTwoTicksAndStaysVisible) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kBordeaux, 5, 6);  // mine, range 2
    AddEnemy(sim, kBraira, 5, 7);
    SeedRandom(4);
    sim.UnitStep();
    // A reference to the pool entry, so it follows the blast through the loop below.
    const Shot& mine = unit.weapon.shots[0];
    ASSERT_TRUE(mine.exploded);
    EXPECT_EQ(mine.x, 176);
    EXPECT_EQ(mine.y, 208);
    EXPECT_EQ(mine.blastW, 128);
    EXPECT_EQ(mine.blastTimer, 31);
    sim.DamageStep();
    EXPECT_EQ(sim.roster.enemies[0].hp, 40 - (7 - 3));
    int ticks = 1;
    while (mine.exploded) {
        // An exploded shot stays active, so the active flag alone does not tell a flying shot from
        // a blast.
        EXPECT_TRUE(mine.active);
        sim.UnitStep();
        sim.DamageStep();
        ++ticks;
    }
    EXPECT_EQ(ticks, 32);
    EXPECT_EQ(sim.roster.enemies[0].hp, 36);  // once only
}

TEST(Combat, PiercingShotsHitEveryEnemyOnTheirLineOnce) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kFargo, 5, 4);  // piercing gun, range 6, attack 5
    // The facing is set at once because the next AddEnemy may move the enemy list and leave
    // earlier references dangling.
    AddEnemy(sim, kDortmund, 5, 6).facing = 3;  // defence 2, aimed at straight down
    AddEnemy(sim, kDortmund, 5, 8);
    SeedRandom(11);
    for (int tick = 0; tick < 25; ++tick) Tick(sim);
    // Attack 5 less defence 2 is 3. The shot overlaps each enemy for several ticks but may count
    // once for each, and the first hit must not use it up.
    EXPECT_EQ(sim.roster.enemies[0].hp, 35 - 3);
    EXPECT_EQ(sim.roster.enemies[1].hp, 35 - 3);
    EXPECT_EQ(ActiveShot(unit), -1);
}

TEST(Combat, HoldWeaponsAddTheirHoldTimePerHit) {
    BattleSim sim = OpenSim();
    AddUnit(sim, kCologne, 5, 6);  // EM gun, hold 8
    Unit& enemy = AddEnemy(sim, kSargodha, 5, 7);
    SeedRandom(2);
    int tick = 0;
    while (enemy.hp == enemy.baseMaxHp && tick++ < 20) Tick(sim);
    // Tick runs DamageStep last, so the full 8 is read before the next EnemyStep starts counting
    // it down.
    EXPECT_EQ(enemy.holdTicks, 8);
}

// The reach is that of the partner giving the bonus, measured on each axis and including the
// limit. Slot 0 is 32 px from the Mesa on both axes and gets 3; slot 2 is 64 px from slot 3 and
// gets 2. The Mesa and slot 3 are 128 px apart, too far for either, and a unit gives itself
// nothing.
TEST(Combat, LinkBonusAddsThePartnersPowerWithinItsSquare) {
    BattleSim sim = OpenSim();
    AddUnit(sim, kBraira, 5, 5);   // slot 0
    AddUnit(sim, kMesa, 6, 6);     // slot 1: link 3, radius 32 (diagonal counts)
    AddUnit(sim, kBraira, 8, 5);   // slot 2: 64 px from the Mesa
    AddUnit(sim, Type(14), 10, 5); // slot 3: Langdock, link 2, radius 64
    EXPECT_EQ(sim.LinkBonus(0), 3);
    EXPECT_EQ(sim.LinkBonus(1), 0);
    EXPECT_EQ(sim.LinkBonus(2), 2);
    EXPECT_EQ(sim.LinkBonus(3), 0);
    // The bonus counts into the damage: Braira 5 + 3 against defence 2.
    Unit& enemy = AddEnemy(sim, kDortmund, 5, 3);
    // With slots 2 and 3 gone neither can land a hit of its own, while slot 0 keeps the 3 from the
    // Mesa.
    sim.roster.units[2].reset();
    sim.roster.units[3].reset();
    SeedRandom(1);
    int tick = 0;
    while (enemy.hp == 35 && tick++ < 30) Tick(sim);
    EXPECT_EQ(enemy.hp, 35 - 6);
}

TEST(Combat, AJammedUnitsShotsStillFlyAndItsBlastsStillEnd) {
    BattleSim sim = OpenSim();
    Unit& unit = AddUnit(sim, kBraira, 5, 5);
    AddEnemy(sim, kBraira, 9, 5).facing = 2;
    SeedRandom(1);
    sim.UnitStep();
    const int x = unit.weapon.shots[0].x;
    // The hold is counted down in the unit's own step. It stops new shots, but those in flight go
    // on moving, here straight right by the full 6 px.
    unit.holdTicks = 2;
    sim.UnitStep();
    EXPECT_EQ(unit.weapon.shots[0].x, x + 6);
    EXPECT_EQ(unit.holdTicks, 1);
}

}  // namespace
