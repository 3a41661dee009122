// Enemies: spawning, routes, walking, holds, regeneration, jamming, arrival,
// facility damage and re-routing.
#include <gtest/gtest.h>

#include "BattleTestKit.h"
#include "core/Random.h"

using namespace battletest;

namespace {

// A route includes both its start and its end cell, so here it is the single entry cell and no
// walking is needed.
TEST(Enemies, EntryOnAFacilityCellArrivesOnTheFirstTick) {
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(0, 7, 50, 0)}, {{0, 7}});
    BattleSim sim = MakeSim(stage);
    EventLog log;
    sim.listener = &log;
    sim.SpawnEnemy(kBraira, 3, 0, 7);
    ASSERT_EQ(sim.roster.enemies[0].path.size(), 1u);
    // False although the facility was hit: EnemyStep returns true when a facility falls, which is
    // the sign to re-route.
    EXPECT_FALSE(sim.EnemyStep());
    EXPECT_TRUE(sim.roster.enemies.empty());
    // Braira level 3 attacks 5 + (int)(2 * 2.0) = 9.
    EXPECT_EQ(sim.roster.facilities[0]->hp, 41);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"spawn 0 level 3 at 0,7 to 0 path 1",
                                                   "arrive 0 facility 0 hp 41"}));
}

// Level 25 is cut to 20, and the 19 levels above the first add 95 HP to the base 40. Distance
// decides the target, not slot order: slot 1 wins although slot 0 is searched too.
TEST(Enemies, SpawnSetsLevelHpSideAndTheShortestRoute) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(10, 0, 50, 0), MakeFacility(0, 5, 50, 1)});
    BattleSim sim = MakeSim(stage);
    sim.SpawnEnemy(kBraira, 25, 0, 0);  // levels stop at 20
    const Unit& enemy = sim.roster.enemies[0];
    EXPECT_EQ(enemy.level, 20);
    EXPECT_EQ(enemy.hp, 40 + 95);
    EXPECT_EQ(enemy.side, kEnemySide);
    EXPECT_EQ(enemy.targetFacility, 1);  // 6 cells against 11
    EXPECT_EQ(enemy.path.size(), 6u);
}

// Both facilities are 7 rows away, so both routes have 8 cells. A later slot must be strictly
// shorter to win.
TEST(Enemies, EqualRoutesGoToTheLowerSlot) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(7, 0, 50, 0), MakeFacility(7, 14, 50, 1)});
    BattleSim sim = MakeSim(stage);
    std::vector<TilePoint> path;
    int facility = -1;
    sim.RouteToNearestFacility(7, 7, false, path, facility);
    EXPECT_EQ(facility, 0);
    sim.roster.facilities[0].reset();
    // With slot 0 empty the same call has to skip it and overwrite both results of the first
    // search.
    sim.RouteToNearestFacility(7, 7, false, path, facility);
    EXPECT_EQ(facility, 1);
    EXPECT_EQ(path.size(), 8u);
}

// Without a route the enemy stays in the list with an empty path and target 0. Victory needs an
// empty list, so the battle keeps running for the full 60000 passes.
TEST(Enemies, UnreachableEntryStandsStillAndBlocksVictory) {
    std::vector<std::string> rows = CorridorMap();
    rows[7][10] = '1';  // the road is cut
    Stage stage = MakeStage(rows, {MakeFacility(14, 7, 50, 0)}, {{0, 7}});
    stage.waves = {MakeWave(kBraira, 1, 1)};
    SeedRandom(1);
    BattleSim sim = MakeSim(stage);
    EventLog log;
    sim.listener = &log;
    sim.PressNextWave();
    int clock = 0;
    EXPECT_EQ(RunUntil(sim, clock, 60000), kBattleRunning);
    ASSERT_EQ(sim.roster.enemies.size(), 1u);
    EXPECT_EQ(sim.roster.enemies[0].x, 0);
    EXPECT_EQ(sim.roster.enemies[0].y, 224);
    EXPECT_EQ(log.lines[1], "spawn 0 level 1 at 0,7 to 0 path 0");
    sim.roster.enemies.clear();
    // Removing the enemy by hand is enough: the very next pass reports the win.
    EXPECT_EQ(sim.RunPass(clock), kBattleWon);
}

TEST(Enemies, FlyersCrossGroundWalkersCannot) {
    std::vector<std::string> rows(15, std::string(15, '1'));
    rows[0][0] = '0';
    Stage stage = MakeStage(rows, {MakeFacility(14, 14, 50, 0)});
    // The facility's own cell is road, like the entry, so the walker fails because of the ground
    // in between and not because of either end.
    stage.map[14 * 15 + 14] = 0;
    BattleSim sim = MakeSim(stage);
    sim.SpawnEnemy(kHerado, 1, 0, 0);
    sim.SpawnEnemy(kBraira, 1, 0, 0);
    // 14 steps across and 14 down, plus the start cell, make 29.
    EXPECT_EQ(sim.roster.enemies[0].path.size(), 29u);
    EXPECT_TRUE(sim.roster.enemies[1].path.empty());
    // The flyer gets there: 28 cells of 32 px at 1 px a tick, plus the arrival tick.
    int ticks = 0;
    // The limit ends the loop if the flyer never arrives; the tick count then fails the check.
    while (sim.roster.facilities[0]->hp == 50 && ticks < 2000) {
        sim.EnemyStep();
        ++ticks;
    }
    EXPECT_EQ(ticks, 28 * 32 + 1);
}

// At 9 px a tick the enemy goes 9, 18, 27 and then 32 instead of 36; the 4 px left over are
// dropped. The route's first waypoint is the cell it already stands on, which costs no tick, so it
// moves in the very first step.
TEST(Enemies, WalkingFacesTheWaypointAndNeverOvershoots) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(0, 5, 50, 0)});
    BattleSim sim = MakeSim(stage);
    sim.SpawnEnemy(Type(9, 3), 1, 0, 0);  // Solingen III-kai walks 9 px a tick
    Unit& enemy = sim.roster.enemies[0];
    sim.EnemyStep();
    EXPECT_EQ(enemy.facing, 0);  // down
    EXPECT_EQ(enemy.y, 9);
    sim.EnemyStep();
    sim.EnemyStep();
    EXPECT_EQ(enemy.y, 27);
    sim.EnemyStep();
    EXPECT_EQ(enemy.y, 32);  // clipped at the waypoint
    EXPECT_EQ(enemy.x, 0);
}

TEST(Enemies, FacingBoundaries) {
    // Waypoints around an enemy on (7, 7): right, down, left, up.
    struct Case {
        TilePoint waypoint;
        int facing;
    };
    // Facing is 0 down, 1 left, 2 right, 3 up. A diagonal belongs to the direction that begins
    // there going clockwise on the screen: down-right is down, down-left is left, up-left is up
    // and up-right is right.
    const Case cases[] = {{{8, 7}, 2}, {{7, 8}, 0}, {{6, 7}, 1}, {{7, 6}, 3},
                          {{8, 8}, 0}, {{6, 8}, 1}, {{6, 6}, 3}, {{8, 6}, 2}};  // diagonals: the lower limit belongs
    Stage stage = MakeStage(OpenMap(), {MakeFacility(0, 0, 50, 0)});
    for (const Case& c : cases) {
        // A fresh battle for each case, so that no facing carries over from the one before.
        BattleSim sim = MakeSim(stage);
        Unit& enemy = AddEnemy(sim, kBraira, 7, 7);
        enemy.path = {c.waypoint};
        sim.EnemyStep();
        EXPECT_EQ(sim.roster.enemies[0].facing, c.facing) << c.waypoint.col << "," << c.waypoint.row;
    }
}

TEST(Enemies, HeldEnemiesMoveOnEverySecondTick) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(14, 0, 50, 0)});
    BattleSim sim = MakeSim(stage);
    sim.SpawnEnemy(kBraira, 1, 0, 0);  // move 2, walks right along row 0
    Unit& enemy = sim.roster.enemies[0];
    sim.EnemyStep();
    ASSERT_EQ(enemy.x, 2);
    enemy.holdTicks = 6;
    std::vector<int> xs;
    std::vector<int> holds;
    for (int i = 0; i < 7; ++i) {
        sim.EnemyStep();
        xs.push_back(enemy.x);
        holds.push_back(enemy.holdTicks);
    }
    // The hold is lowered first and the enemy then moves only if the rest is even: 5 stands, 4
    // moves, 3 stands, 2 moves. At 0 it moves on every tick again, which gives the two steps at
    // the end.
    EXPECT_EQ(holds, (std::vector<int>{5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(xs, (std::vector<int>{2, 4, 4, 6, 6, 8, 10}));
}

// Ten per cent of 35 is 3.5, cut to 3. Healing falls on steps 1, 61 and 121, and a standing enemy
// without a route heals as well.
TEST(Enemies, RegenerationOnTheFirstTickThenEverySixty) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(14, 14, 50, 0)});
    BattleSim sim = MakeSim(stage);
    Unit& enemy = AddEnemy(sim, kMesa, 3, 3);  // regenerates 10 % of 35 = 3
    enemy.hp = 10;
    sim.EnemyStep();
    EXPECT_EQ(enemy.hp, 13);
    for (int i = 0; i < 59; ++i) sim.EnemyStep();
    EXPECT_EQ(enemy.hp, 13);
    sim.EnemyStep();
    EXPECT_EQ(enemy.hp, 16);
    // Step 61 has just healed, so the next 60 steps contain exactly one more healing, and 34 + 3
    // is capped at 35.
    enemy.hp = 34;
    for (int i = 0; i < 60; ++i) sim.EnemyStep();
    EXPECT_EQ(enemy.hp, 35);  // capped at the maximum
}

// In each tick EnemyStep sets the hold to 2 and UnitStep lowers it to 1 without firing, so it
// reads 1 for as long as the jammer is near.
TEST(Enemies, JammedUnitsStaySilentWhileInReachAndOneTickMore) {
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, 50, 0)});
    BattleSim sim = MakeSim(stage);
    Unit& unit = AddUnit(sim, kBraira, 5, 6);  // range 5
    Unit& jammer = AddEnemy(sim, kGlasgow, 6, 7);  // 64 px away: within 2 cells
    SeedRandom(7);
    for (int i = 0; i < 30; ++i) {
        Tick(sim);
        EXPECT_EQ(unit.holdTicks, 1);
        EXPECT_FALSE(unit.weapon.shots[0].active);
    }
    jammer.x = 32 * 9;  // 4 cells + 1 row away: out of jamming reach, in range
    // No new jam, but the 1 left over still silences this tick while it drops to 0. The unit fires
    // in the next one, with the enemy exactly at its range of 5 cells.
    Tick(sim);
    EXPECT_EQ(unit.holdTicks, 0);
    EXPECT_FALSE(unit.weapon.shots[0].active);
    Tick(sim);
    EXPECT_TRUE(unit.weapon.shots[0].active);
}

// The distance may equal the jam range, so at range 0 the two top-left corners must coincide; one
// cell apart is already too far.
TEST(Enemies, JamRangeZeroOnlyReachesTheSamePixel) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(14, 7, 50, 0)});
    BattleSim sim = MakeSim(stage);
    Unit& unit = AddUnit(sim, kBraira, 5, 6);
    Unit& flyer = AddEnemy(sim, kHerado, 5, 5);
    sim.EnemyStep();
    EXPECT_EQ(unit.holdTicks, 0);
    flyer.y = 32 * 6;
    sim.EnemyStep();
    // 2 and not 1, because only EnemyStep ran and UnitStep has not lowered it yet.
    EXPECT_EQ(unit.holdTicks, 2);
}

// Two enemies would reach a 5-HP facility in the same tick; the first one
// destroys it, and the step stops there.
TEST(Enemies, AFallenFacilityStopsTheStepAndEveryoneIsRerouted) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(5, 0, 5, 0), MakeFacility(5, 14, 50, 1)});
    BattleSim sim = MakeSim(stage);
    EventLog log;
    sim.listener = &log;
    AddEnemy(sim, kBraira, 5, 0).path = {{5, 0}};  // attack 5
    {
        // This reference is good only until the next AddEnemy, which may move the list, so the
        // mesa is set up completely before the walker is added.
        Unit& mesa = AddEnemy(sim, kMesa, 5, 0);  // regenerates, would arrive too
        mesa.path = {{5, 0}};
        mesa.hp = 1;
        Unit& walker = AddEnemy(sim, kBraira, 4, 1);
        walker.x += 10;  // between cells (4, 1) and (5, 1)
        walker.path = {{5, 1}, {5, 0}};
    }
    // EnemyPhase returns true only when the battle is lost. Here the second facility still stands,
    // so it re-routes the enemies and returns false.
    EXPECT_FALSE(sim.EnemyPhase());
    EXPECT_FALSE(sim.roster.facilities[0].has_value());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"arrive 0 facility 0 hp 0", "destroyed 0"}));
    // The arrived enemy is gone and the others keep their order, so the mesa is now at index 0.
    ASSERT_EQ(sim.roster.enemies.size(), 2u);
    const Unit& mesa = sim.roster.enemies[0];
    const Unit& walker = sim.roster.enemies[1];
    EXPECT_EQ(mesa.hp, 1);          // no regeneration in the stopped step
    EXPECT_EQ(walker.x, 4 * 32 + 10);  // and no movement
    // Both now walk to facility 1, from the cell of their top-left pixel.
    EXPECT_EQ(mesa.targetFacility, 1);
    // From (5, 0) to (5, 14) is 14 steps plus the start cell.
    EXPECT_EQ(mesa.path.size(), 15u);
    EXPECT_EQ(walker.targetFacility, 1);
    EXPECT_EQ(walker.path.front(), (TilePoint{4, 1}));
    // x = 138 lies in column 4, so the route is 1 step across and 13 down plus the start cell,
    // again 15.
    EXPECT_EQ(walker.path.size(), 15u);
    // The next step goes on as usual.
    EXPECT_FALSE(sim.EnemyPhase());
    // The stopped step did not use up the first healing, so it comes now: 1 + 3.
    EXPECT_EQ(sim.roster.enemies[0].hp, 4);
}

// Attack 5 on 3 HP would leave -2, but the report says 0. No facility is left to walk to, so
// EnemyPhase returns true.
TEST(Enemies, FacilityHpStopsAtZeroAndTheLastOneLosesTheBattle) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(5, 0, 3, 0)});
    BattleSim sim = MakeSim(stage);
    EventLog log;
    sim.listener = &log;
    AddEnemy(sim, kBraira, 5, 0).path = {{5, 0}};
    EXPECT_TRUE(sim.EnemyPhase());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"arrive 0 facility 0 hp 0", "destroyed 0"}));
    EXPECT_TRUE(AllFacilitiesLost(sim.roster));
}

TEST(Enemies, RerouteMatchesAFreshSearchForEveryEnemy) {
    std::vector<std::string> rows = OpenMap();
    // The wall leaves rows 0, 1, 13 and 14 open, so walkers have to go round it while flyers cross
    // it and may choose another facility.
    for (int row = 2; row < 13; ++row) rows[row][7] = '1';
    Stage stage = MakeStage(rows, {MakeFacility(14, 7, 5, 0), MakeFacility(0, 14, 50, 1),
                                   MakeFacility(14, 0, 50, 2)});
    BattleSim sim = MakeSim(stage);
    SeedRandom(5);
    for (int i = 0; i < 60; ++i) {
        Unit& enemy = AddEnemy(sim, i % 5 == 0 ? kHerado : kBraira, NextRandom() % 15,
                               NextRandom() % 15);
        // At most 19 px, so the enemy stays in its cell and the search has to round its position
        // down to that cell.
        enemy.x += NextRandom() % 20;
    }
    sim.roster.facilities[0].reset();
    sim.RerouteAll();
    for (const Unit& enemy : sim.roster.enemies) {
        const PathGrid grid = BuildPathGrid(sim.map, enemy.flying);
        std::vector<TilePoint> best;
        // Stays 0 if no facility can be reached, which is also the target expected of RerouteAll
        // in that case.
        int bestFacility = 0;
        for (int i = 0; i < kFacilitySlots; ++i) {
            if (!sim.roster.facilities[i]) continue;
            auto p = FindPathReference(grid, {enemy.x / 32, enemy.y / 32},
                                       {sim.roster.facilities[i]->x / 32, sim.roster.facilities[i]->y / 32});
            // Strictly shorter, so that equal routes stay with the lower slot.
            if (!p.empty() && (best.empty() || p.size() < best.size())) {
                best = p;
                bestFacility = i;
            }
        }
        // Compared cell by cell, so both searches must also choose the same one among equally long
        // routes.
        EXPECT_EQ(std::vector<TilePoint>(enemy.path.begin(), enemy.path.end()), best);
        EXPECT_EQ(enemy.targetFacility, bestFacility);
    }
}

}  // namespace
