// The battle loop: waves, the wave timer, spawning, speeds, victory and defeat.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestKit.h"
#include "core/Random.h"

using namespace battletest;

namespace {

Stage CorridorStage(std::vector<Wave> waves, int facilityHp = 100) {
    Stage stage = MakeStage(CorridorMap(), {MakeFacility(14, 7, facilityHp, 0)}, {{0, 7}});
    stage.waves = std::move(waves);
    return stage;
}

TEST(BattleLoop, TickLengthFollowsTheSpeedFactorInWholeMilliseconds) {
    BattleSim sim = MakeSim(CorridorStage({}));
    const int expected[4] = {50, 25, 12, 6};  // 1000 / 160 is 6, not 6.25
    for (int i = 0; i < 4; ++i) {
        sim.SetSpeed(i);
        EXPECT_EQ(sim.TickLength(), expected[i]);
    }
    // 600 ms at factor 8 are exactly 100 ticks.
    sim.SetSpeed(3);
    sim.waves.push_back(MakeWave(kBraira, 1, 1));  // keeps the battle from being won
    int clock = 0;
    RunUntil(sim, clock, 600);
    EXPECT_EQ(sim.ticksDone, 100);
}

TEST(BattleLoop, NoWaveLaunchesBeforeTheFirstPress) {
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 2)}));
    int clock = 0;
    EXPECT_EQ(RunUntil(sim, clock, 200000), kBattleRunning);
    EXPECT_EQ(sim.waveIndex, -1);
    EXPECT_TRUE(sim.roster.enemies.empty());
    EXPECT_EQ(sim.waves.size(), 1u);
}

TEST(BattleLoop, PressLaunchesAtOnceAndRestartsTheTimer) {
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage(
        {MakeWave(kBraira, 1, 1), MakeWave(kBraira, 1, 1), MakeWave(kBraira, 1, 1)}));
    EventLog log;
    sim.listener = &log;
    int clock = 0;
    RunUntil(sim, clock, 1000);
    sim.PressNextWave();
    RunUntil(sim, clock, 1001);
    EXPECT_EQ(sim.waveIndex, 0);
    EXPECT_EQ(sim.lastLaunch, 1000);
    EXPECT_EQ(sim.nextWaveTime, 31000);
    // Pressed again at 5000: the second wave comes now, the timer starts over.
    RunUntil(sim, clock, 5000);
    sim.PressNextWave();
    RunUntil(sim, clock, 5001);
    EXPECT_EQ(sim.waveIndex, 1);
    EXPECT_EQ(sim.nextWaveTime, 35000);
    // The third by the timer: the first pass after 35000.
    RunUntil(sim, clock, 35001);
    EXPECT_EQ(sim.waveIndex, 1);
    RunUntil(sim, clock, 35002);
    EXPECT_EQ(sim.waveIndex, 2);
    EXPECT_EQ(sim.lastLaunch, 35001);
    // No wave left: a press only restarts the timer.
    RunUntil(sim, clock, 40000);
    sim.PressNextWave();
    RunUntil(sim, clock, 40001);
    EXPECT_EQ(sim.waveIndex, 2);
    EXPECT_EQ(sim.lastLaunch, 40000);
    EXPECT_EQ(sim.nextWaveTime, 70000);
}

TEST(BattleLoop, SpeedChangeShortensTheRemainingWaveTimerAtOnce) {
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 1), MakeWave(kBraira, 1, 1)}));
    int clock = 0;
    sim.PressNextWave();
    RunUntil(sim, clock, 2000);
    EXPECT_EQ(sim.lastLaunch, 0);
    EXPECT_EQ(sim.nextWaveTime, 30000);
    sim.SetSpeed(3);  // factor 8: 30000 / 8 = 3750
    RunUntil(sim, clock, 2001);
    EXPECT_EQ(sim.nextWaveTime, 3750);
    RunUntil(sim, clock, 3752);
    EXPECT_EQ(sim.waveIndex, 1);
    EXPECT_EQ(sim.lastLaunch, 3751);
}

TEST(BattleLoop, WaveSizeAndSpawnIntervalFollowTheTypesFactor) {
    struct Case {
        int type;
        int count;
        int expectedEnemies;
        int expectedGap;  // ms between two spawns with a 1 ms clock (strictly later)
    };
    const Case cases[] = {
        {kSargodha, 10, 20, 501},  // factor 2.0: one every 500 ms
        {kBellona, 10, 5, 2001},   // factor 0.5: one every 2000 ms
        {kBraira, 3, 3, 1001},
    };
    for (const Case& c : cases) {
        SeedRandom(1);
        // Far from the facility, so nobody arrives while they enter.
        Stage stage = CorridorStage({MakeWave(c.type, 1, c.count)}, 100);
        stage.map[7 * 15 + 13] = 1;  // the road is cut: the enemies stand still
        BattleSim sim = MakeSim(stage);
        EventLog log;
        log.sim = &sim;
        sim.listener = &log;
        sim.PressNextWave();
        int clock = 0;
        RunUntil(sim, clock, 60000);
        ASSERT_EQ(static_cast<int>(log.spawnTimes.size()), c.expectedEnemies) << c.type;
        EXPECT_EQ(log.spawnTimes[0], 1);
        for (size_t i = 1; i < log.spawnTimes.size(); ++i)
            EXPECT_EQ(log.spawnTimes[i] - log.spawnTimes[i - 1], c.expectedGap) << c.type;
    }
}

TEST(BattleLoop, TwoGroupsTakeTurnsAndKeepTheirPace) {
    SeedRandom(1);
    Stage stage = CorridorStage({MakeWave(kBraira, 1, 3), MakeWave(kDortmund, 1, 3)});
    stage.map[7 * 15 + 13] = 1;
    BattleSim sim = MakeSim(stage);
    EventLog log;
    log.sim = &sim;
    sim.listener = &log;
    int clock = 0;
    sim.PressNextWave();
    RunUntil(sim, clock, 10);
    sim.PressNextWave();  // the second wave while the first still enters
    RunUntil(sim, clock, 20000);
    std::vector<int> types;
    for (const Unit& enemy : sim.roster.enemies) types.push_back(enemy.typeIndex);
    // First Braira at 1; the launch at 10 resets the spawn clock; then the two
    // groups take turns every 1000 / 2 ms. When the first group runs out its
    // turn comes up empty once (1514), and the last one goes on at 1000 ms.
    EXPECT_EQ(types, (std::vector<int>{kBraira, kBraira, kDortmund, kBraira, kDortmund, kDortmund}));
    EXPECT_EQ(log.spawnTimes, (std::vector<int>{1, 11, 512, 1013, 2515, 3516}));
}

TEST(BattleLoop, WavesOfNoEnemiesAreWonOnceTheLastIsLaunched) {
    SeedRandom(1);
    // count 1 of a type with factor 0.5 makes (int)0.5 = 0 enemies.
    BattleSim sim = MakeSim(CorridorStage({MakeWave(kBellona, 1, 1), MakeWave(kBellona, 1, 1)}));
    EventLog log;
    sim.listener = &log;
    int clock = 0;
    sim.PressNextWave();
    EXPECT_EQ(RunUntil(sim, clock, 30000), kBattleRunning);
    EXPECT_EQ(sim.waveIndex, 0);
    EXPECT_EQ(RunUntil(sim, clock, 30003), kBattleWon);
    EXPECT_EQ(clock, 30002);  // launched at 30001, won on the next pass
    EXPECT_EQ(log.lines, (std::vector<std::string>{"launch 0 type 7 level 1 count 0 at 0,7",
                                                   "launch 1 type 7 level 1 count 0 at 0,7"}));
}

TEST(BattleLoop, AWaveStillEnteringKeepsTheBattleGoing) {
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 2)}));
    int clock = 0;
    sim.PressNextWave();
    RunUntil(sim, clock, 2);  // launched at 0, first enemy at 1
    ASSERT_EQ(sim.roster.enemies.size(), 1u);
    sim.roster.enemies.clear();  // the field is empty, one order is left
    EXPECT_FALSE(sim.IsWon());
    EXPECT_EQ(RunUntil(sim, clock, 1000), kBattleRunning);
}

TEST(BattleLoop, EntryIsDrawnOncePerWaveFromTheWavesOwnList) {
    Stage stage = MakeStage(OpenMap(), {MakeFacility(7, 7, 100, 0)}, {{0, 0}, {14, 14}});
    stage.waves = {MakeWave(kBraira, 1, 3, {{0, 14}, {14, 0}, {7, 0}})};
    const std::string expected[3] = {"0,14", "14,0", "7,0"};
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SeedRandom(seed);
        const int index = NextRandom() % 3;
        SeedRandom(seed);
        BattleSim sim = MakeSim(stage);
        EventLog log;
        sim.listener = &log;
        int clock = 0;
        sim.PressNextWave();
        RunUntil(sim, clock, 2100);
        ASSERT_EQ(log.lines.size(), 4u);
        EXPECT_EQ(log.lines[0], "launch 0 type 0 level 1 count 3 at " + expected[index]);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(log.lines[i].substr(0, 19 + expected[index].size()),
                      "spawn 0 level 1 at " + expected[index]);
    }
}

TEST(BattleLoop, AWaveWithNowhereToEnterPassesWithoutEnemies) {
    Stage stage = CorridorStage({MakeWave(kBraira, 1, 3), MakeWave(kBraira, 1, 1)});
    stage.entrances.clear();
    stage.waves[1].entrances = {{0, 7}};
    SeedRandom(1);
    BattleSim sim = MakeSim(stage);
    EventLog log;
    sim.listener = &log;
    int clock = 0;
    sim.PressNextWave();
    RunUntil(sim, clock, 100);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"launch 0 type 0 level 1 count 0 at -1,-1"}));
    sim.PressNextWave();
    RunUntil(sim, clock, 200);
    EXPECT_EQ(sim.roster.enemies.size(), 1u);
}

TEST(BattleLoop, LosingNeedsEveryFacilitySlotEmpty) {
    // One facility of 5 HP; a Braira hits for 5.
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 1)}, 5));
    EventLog log;
    sim.listener = &log;
    int clock = 0;
    sim.PressNextWave();
    EXPECT_EQ(RunUntil(sim, clock, 100000), kBattleLost);
    EXPECT_EQ(log.lines.back(), "destroyed 0");
    EXPECT_EQ(log.lines[log.lines.size() - 2], "arrive 0 facility 0 hp 0");
}

}  // namespace

namespace {

// Tick times, launches and spawns of one battle whose loop passes at the
// clock times `next` picks after each pass.
std::vector<std::string> PlayWithPasses(const std::function<int(const BattleSim&, int)>& next,
                                        int* passes) {
    SeedRandom(1);
    Stage stage = CorridorStage(
        {MakeWave(kBraira, 1, 3), MakeWave(kDortmund, 1, 3), MakeWave(kSargodha, 1, 2)});
    BattleSim sim = MakeSim(stage);
    EventLog log;
    log.sim = &sim;
    sim.listener = &log;
    int clock = 0;
    sim.StartRun(clock);
    *passes = 0;
    // The player presses the next-wave button, later speeds up and slows down.
    auto playerTurn = [&] {
        log.Add("tick " + std::to_string(sim.ticksDone) + " at " + std::to_string(sim.now));
        if (sim.ticksDone == 3) sim.PressNextWave();
        if (sim.ticksDone == 100) sim.SetSpeed(3);
        if (sim.ticksDone == 900) sim.SetSpeed(1);
    };
    while (clock < 90000 && sim.RunPass(clock, playerTurn) == kBattleRunning) {
        ++*passes;
        clock = next(sim, clock);
    }
    log.Add("end at " + std::to_string(clock));
    return log.lines;
}

}  // namespace

// The window rests until NextDueTime: a loop that goes straight there plays
// the same battle, to the millisecond, as one that polls every millisecond.
TEST(BattleLoop, PassesBeforeTheNextDueTimeChangeNothing) {
    int polled = 0, skipping = 0;
    const auto everyMs = PlayWithPasses([](const BattleSim&, int clock) { return clock + 1; },
                                        &polled);
    const auto onlyDue = PlayWithPasses(
        [](const BattleSim& sim, int clock) { return std::max(clock + 1, sim.NextDueTime()); },
        &skipping);
    EXPECT_EQ(everyMs, onlyDue);
    EXPECT_GT(everyMs.size(), 1000u);  // ticks, launches and spawns all happened
    EXPECT_LT(skipping * 5, polled);   // and most passes were skipped
}

namespace {

// The player's inputs, by clock time: the next-wave press, then 8x, then 2x.
struct TimedInput {
    int at;
    void (*act)(BattleSim&);
};
constexpr TimedInput kInputs[] = {
    {137, [](BattleSim& sim) { sim.PressNextWave(); }},
    {40011, [](BattleSim& sim) { sim.SetSpeed(3); }},
    {52003, [](BattleSim& sim) { sim.SetSpeed(1); }},
};

// Launches, spawns (with their times), arrivals, the tick count and the end
// of one battle whose loop passes where NextDueTime says, or with `rest`
// rests as the page does while the battle stands still: until StillUntil,
// an input or a second later, then the ticks rested through at once.
// `rested`: the longest rest.
std::vector<std::string> PlayWithRests(bool rest, int* rested) {
    SeedRandom(1);
    BattleSim sim = MakeSim(CorridorStage(
        {MakeWave(kBraira, 1, 2), MakeWave(kDortmund, 1, 2), MakeWave(kBraira, 1, 1), MakeWave(kDortmund, 1, 1)}));
    EventLog log;
    log.sim = &sim;
    sim.listener = &log;
    *rested = 0;
    int clock = 0;
    size_t input = 0;
    while (clock < 200000 && sim.RunPass(clock) == kBattleRunning) {
        const int nextInput = input < std::size(kInputs) ? kInputs[input].at : BattleSim::kNever;
        const int due = std::min(std::max(clock + 1, sim.NextDueTime()), nextInput);
        const int still = sim.StillUntil();
        if (rest && still > due) {
            const int wake = std::min({still, nextInput, clock + 1000});
            *rested = std::max(*rested, wake - clock);
            clock = wake;
            sim.RunStillTicks(clock, still);
        } else {
            clock = due;
        }
        for (; input < std::size(kInputs) && kInputs[input].at <= clock; ++input) kInputs[input].act(sim);
    }
    for (int at : log.spawnTimes) log.Add("spawned at " + std::to_string(at));
    log.Add(std::to_string(sim.ticksDone) + " ticks, the next at " + std::to_string(sim.nextTick) +
            ", the end at " + std::to_string(clock));
    return log.lines;
}

}  // namespace

// A battle standing still (before its first wave, between waves) may rest
// until StillUntil and run the ticks it rested through at once: it plays the
// same battle, to the millisecond, as a loop that passes at every due time.
TEST(BattleLoop, RestingWhileTheBattleStandsStillPlaysTheSameBattle) {
    int unused = 0, rested = 0;
    const auto passing = PlayWithRests(false, &unused);
    const auto resting = PlayWithRests(true, &rested);
    EXPECT_EQ(passing, resting);
    EXPECT_GT(passing.size(), 12u);  // every wave came and went
    EXPECT_GE(rested, 1000);         // and the battle stood still for a second at a time
}

namespace {

// A battle as each case leaves it, with nothing else going on.
struct StillCase {
    const char* what;
    void (*make)(BattleSim&);
    bool atOnce;  // StillUntil is now (else the next launch, or never)
};

}  // namespace

// What may change the picture without the player: anything moving or due
// at once; else the next launch, or nothing at all before the first wave.
TEST(BattleLoop, StillUntilIsNowWhileAnythingMovesElseTheNextLaunch) {
    const StillCase cases[] = {
        {"nothing", [](BattleSim&) {}, false},
        {"a launch asked for", [](BattleSim& sim) { sim.launchNow = true; }, true},
        {"an enemy on the field", [](BattleSim& sim) { sim.SpawnEnemy(kBraira, 1, 0, 7); }, true},
        {"enemies still to enter", [](BattleSim& sim) { sim.spawnGroups.push_back({SpawnOrder{}}); }, true},
        {"a unit jammed", [](BattleSim& sim) {
             sim.Place(2 * 32, 6 * 32, kBraira);
             sim.roster.units[0]->holdTicks = 3;
         }, true},
        {"a shot in flight", [](BattleSim& sim) {
             sim.Place(2 * 32, 6 * 32, kBraira);
             sim.roster.units[0]->weapon.shots.at(0).active = true;
         }, true},
        {"a unit standing", [](BattleSim& sim) { sim.Place(2 * 32, 6 * 32, kBraira); }, false},
    };
    for (const StillCase& c : cases) {
        for (const bool waves : {false, true}) {
            SeedRandom(1);
            BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 1), MakeWave(kBraira, 1, 1)}));
            int clock = 0;
            RunUntil(sim, clock, 500);
            if (waves) {
                sim.autoWaves = true;  // as after the next-wave button, its wave gone
                sim.lastLaunch = 300;
                RunUntil(sim, clock, 700);
            }
            c.make(sim);
            // The launch is due once the timer from the last one has run out.
            const int expected = c.atOnce ? sim.now : waves ? 300 + kWaveTimerMs + 1 : BattleSim::kNever;
            EXPECT_EQ(sim.StillUntil(), expected) << c.what << (waves ? ", waves running" : "");
        }
    }
}

// The ticks rested through run at once, but the last one due (the loop's
// next pass runs and draws it) and none due at the change or after it.
TEST(BattleLoop, StillTicksRunUpToTheLastDueAndBeforeTheChange) {
    struct Case {
        int clock, until;
        long long ticks;  // after the 20 of the first second
        int nextTick;
    } cases[] = {
        {1000, BattleSim::kNever, 0, 1000},  // nothing late
        {1049, BattleSim::kNever, 0, 1000},  // the one due is the pass's
        {1050, BattleSim::kNever, 1, 1050},
        {2020, BattleSim::kNever, 20, 2000},
        {2020, 1500, 10, 1500},               // not the tick due at the change
        {2020, 1501, 11, 1550},
    };
    for (const Case& c : cases) {
        SeedRandom(1);
        BattleSim sim = MakeSim(CorridorStage({MakeWave(kBraira, 1, 1)}));
        int clock = 0;
        RunUntil(sim, clock, 951);
        ASSERT_EQ(sim.ticksDone, 20);
        sim.RunStillTicks(c.clock, c.until);
        EXPECT_EQ(sim.ticksDone, 20 + c.ticks) << c.clock << " until " << c.until;
        EXPECT_EQ(sim.nextTick, c.nextTick) << c.clock << " until " << c.until;
    }
}
