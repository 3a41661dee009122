// Every mission and exam of the game played without a single unit placed:
// the enemies walk their routes and the battle is lost, on every map.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestKit.h"
#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "core/Random.h"

using namespace battletest;

namespace {

// Counts the battle's events through the listener hooks. It reads nothing back from the
// simulation, so it checks the end result independently.
struct Tally : BattleListener {
    int launches = 0, spawns = 0, unreachable = 0, arrivals = 0, destroyed = 0;
    void OnLaunch(int, int, int, int, TilePoint) override { ++launches; }
    void OnSpawn(int, int, TilePoint, int, int pathCells) override {
        ++spawns;
        // The comparison adds 1 for a spawn whose path has no cells and 0 otherwise, so a single
        // enemy without a route shows up in the total.
        unreachable += pathCells == 0;
    }
    void OnArrive(int, int, int, TilePoint) override { ++arrivals; }
    void OnDestroyed(int) override { ++destroyed; }
};

// Next wave is pressed once and no unit is placed, so the later waves have to come without another
// press. The name goes into each failure message, because one test runs many stages.
void ExpectLostUndefended(const Stage& stage, const std::string& name) {
    SeedRandom(2024);
    BattleSim sim = MakeSim(stage);
    Tally tally;
    sim.listener = &tally;
    sim.SetSpeed(3);
    sim.PressNextWave();
    int clock = 0;
    const int result = RunUntil(sim, clock, 2000000);
    EXPECT_EQ(result, kBattleLost) << name;
    // A loss has to mean that every facility fell, so the destroyed count is compared with the
    // stage's own list.
    EXPECT_EQ(tally.destroyed, static_cast<int>(stage.facilities.size())) << name;
    EXPECT_EQ(tally.unreachable, 0) << name;
    EXPECT_GT(tally.arrivals, 0) << name;
}

TEST(SlowStageBattles, EveryMissionIsLostWithoutDefence) {
    const MissionTable missions = BuildMissionTable();
    for (int i = 0; i < kMissionCount; ++i)
        ExpectLostUndefended(GetMission(missions, i), "mission " + std::to_string(i));
}

TEST(SlowStageBattles, EveryExamIsLostWithoutDefence) {
    const ExamTable exams = BuildExamTable();
    for (int i = 0; i < kExamCount; ++i)
        ExpectLostUndefended(exams[i], "exam " + std::to_string(i));
}

// Dortmunds placed one after another, as resources allow, on the ground
// cells beside the route from the entry, nearest the entry first.
int PlayLiningTheRoute(const Stage& stage) {
    SeedRandom(1);
    BattleSim sim = MakeSim(stage, MakeState({kDortmund}));
    std::vector<TilePoint> route;
    int facility = 0;
    const TilePoint entry = stage.entrances.at(0);
    sim.RouteToNearestFacility(entry.col, entry.row, false, route, facility);
    std::vector<TilePoint> cells;
    for (TilePoint step : route) {
        // Below, above, right, left: a step at (5, 7) offers (5, 8), (5, 6), (6, 7) and (4, 7).
        for (TilePoint side : {TilePoint{step.col, step.row + 1}, TilePoint{step.col, step.row - 1},
                               TilePoint{step.col + 1, step.row}, TilePoint{step.col - 1, step.row}}) {
            // The bounds come before the map lookup, since column -1 would otherwise read the last
            // cell of the row above.
            if (side.col < 0 || side.col > 14 || side.row < 0 || side.row > 14) continue;
            if (stage.map[side.row * kMapSize + side.col] == 0) continue;
            // Neighbouring steps share side cells, so a cell is kept only the first time.
            // Appending in route order puts the cells near the entry first.
            if (std::find(cells.begin(), cells.end(), side) == cells.end()) cells.push_back(side);
        }
    }
    size_t next = 0;
    // The index is captured by reference and so carries over from one turn to the next. It moves
    // on only when both the choice and the placement succeed; a refused cell ends the turn and is
    // tried again on the next one.
    auto playerTurn = [&] {
        // Cell numbers become the pixel at the cell's middle: column 5 gives 32 * 5 + 16 = 176.
        while (next < cells.size() && sim.ChooseType(kDortmund) &&
               sim.ClickPlacement(32 * cells[next].col + 16, 32 * cells[next].row + 16))
            ++next;
    };
    sim.PressNextWave();
    int clock = 0;
    return RunUntil(sim, clock, 3000000, playerTurn);
}

TEST(SlowStageBattles, MissionsWonByLiningTheEntryRoute) {
    const MissionTable missions = BuildMissionTable();
    EXPECT_EQ(PlayLiningTheRoute(GetMission(missions, 2)), kBattleWon);
    EXPECT_EQ(PlayLiningTheRoute(GetMission(missions, 3)), kBattleWon);
}

}  // namespace
