// The worst battle tick: 100 placed units firing, 60 live enemies, the shot
// pools full. Goal: under 100 us, a sixtieth of the 6 ms tick at 8-fold speed.
#include <benchmark/benchmark.h>

#include "BattleCrowd.h"

namespace {

UnitTable Rows() {
    UnitTable table;
    table.rows = BuildUnitRows();
    return table;
}

void BM_WorstTick(benchmark::State& state) {
    BattleSim sim(crowd::CrowdState(), crowd::CrowdStage(), Rows());
    sim.StartRun(0);
    crowd::Populate(sim);
    for (int i = 0; i < 200; ++i) {  // fill the pools
        sim.EnemyStep();
        sim.UnitStep();
        sim.DamageStep();
        crowd::KeepEnemiesFresh(sim);
    }
    long long shotsInUse = 0;
    for (auto _ : state) {
        sim.EnemyStep();
        sim.UnitStep();
        sim.DamageStep();
        crowd::KeepEnemiesFresh(sim);
        shotsInUse += crowd::ActiveShots(sim);
    }
    state.counters["units"] = crowd::PoolSize(sim) > 0 ? CountPlaced(sim.roster) : 0;
    state.counters["enemies"] = static_cast<double>(sim.roster.enemies.size());
    state.counters["shots_in_use"] = static_cast<double>(shotsInUse) / state.iterations();
    state.counters["pool"] = crowd::PoolSize(sim);
}
BENCHMARK(BM_WorstTick)->Unit(benchmark::kMicrosecond);

}  // namespace
