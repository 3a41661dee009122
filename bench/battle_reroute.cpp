// Re-routing after a facility falls: 100 enemies on the stage with the most
// road, each routed anew to the nearest remaining facility. Goal: under 1 ms,
// with exactly the paths of the plain list search.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "battle/BattleSim.h"
#include "content/ExamTable.h"
#include "content/MissionTable.h"
#include "core/Random.h"

namespace {

int RoadCells(const Stage& stage) {
    int count = 0;
    for (int cell : stage.map) count += cell == 0;
    return count;
}

// The stage with the most road among those with at least two facilities.
Stage LargestStage() {
    std::vector<Stage> stages = BuildMissionTable();
    for (const ExamStage& exam : BuildExamTable()) stages.push_back(exam);
    Stage best;
    int bestRoad = -1;
    for (const Stage& stage : stages) {
        if (stage.facilities.size() < 2) continue;
        const int road = RoadCells(stage);
        if (road > bestRoad) {
            bestRoad = road;
            best = stage;
        }
    }
    return best;
}

UnitTable Rows() {
    UnitTable table;
    table.rows = BuildUnitRows();
    return table;
}

// 100 enemies on road cells, every tenth a flyer; facility 0 has fallen.
BattleSim CrowdedStage() {
    GameState state = NewGameState();
    BattleSim sim(state, LargestStage(), Rows());
    sim.StartRun(0);
    std::vector<TilePoint> road;
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            if (sim.map[row * kMapSize + col] == 0) road.push_back({col, row});
    SeedRandom(7);
    for (int i = 0; i < 100; ++i) {
        // Distinct cells while there are enough, so no two enemies share a search.
        const TilePoint cell = road[i < static_cast<int>(road.size()) ? i : NextRandom() % road.size()];
        sim.SpawnEnemy(i % 10 == 9 ? 11 : 0, 1, cell.col, cell.row);
        sim.roster.enemies.back().x += NextRandom() % 32;
    }
    sim.roster.facilities[0].reset();
    return sim;
}

// Every enemy's route by the list search; counts the enemies whose path and
// facility differ from what they hold.
int DifferencesFromReference(const BattleSim& sim) {
    int differences = 0;
    for (const Unit& enemy : sim.roster.enemies) {
        const PathGrid grid = BuildPathGrid(sim.map, enemy.flying);
        std::vector<TilePoint> best;
        int bestFacility = 0;
        for (int i = 0; i < kFacilitySlots; ++i) {
            const auto& facility = sim.roster.facilities[i];
            if (!facility) continue;
            auto p = FindPathReference(grid, {enemy.x / 32, enemy.y / 32},
                                       {facility->x / 32, facility->y / 32});
            if (!p.empty() && (best.empty() || p.size() < best.size())) {
                best = std::move(p);
                bestFacility = i;
            }
        }
        if (std::vector<TilePoint>(enemy.path.begin(), enemy.path.end()) != best ||
            enemy.targetFacility != bestFacility)
            ++differences;
    }
    return differences;
}

void BM_RerouteAfterFacilityFalls(benchmark::State& state) {
    BattleSim sim = CrowdedStage();
    for (auto _ : state) {
        sim.RerouteAll();
        benchmark::DoNotOptimize(sim.roster.enemies.front().path.size());
    }
    const bool same = DifferencesFromReference(sim) == 0;
    if (!same) state.SkipWithError("a path differs from the list search");
    state.counters["same_paths"] = same;
    state.counters["road_cells"] = RoadCells(sim.stage);
    state.counters["enemies"] = static_cast<double>(sim.roster.enemies.size());
}
BENCHMARK(BM_RerouteAfterFacilityFalls)->Unit(benchmark::kMicrosecond);

// The same searches done with the plain list search, for comparison.
void BM_RerouteWithListSearch(benchmark::State& state) {
    BattleSim sim = CrowdedStage();
    sim.RerouteAll();
    for (auto _ : state) benchmark::DoNotOptimize(DifferencesFromReference(sim));
}
BENCHMARK(BM_RerouteWithListSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
