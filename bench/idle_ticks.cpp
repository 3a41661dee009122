// How late the window backend wakes a loop that rests until its next tick
// (IdleUntilClock), and how little processor time the rest costs: the battle's
// loop without its drawing, at 1x (50 ms ticks) and 8x (6 ms ticks), on SDL's
// dummy video driver. On an idle machine late_max_ms stays at 1 or below
// (share_over_1ms: the ticks later than that); CPU time per iteration is far
// below the wall time.
// Run by hand: build/bench_idle_ticks
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace {

void BM_TickLateness(benchmark::State& state) {
    const int tickMs = static_cast<int>(state.range(0));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    UseBackend(MakeWindowBackend());
    if (InitKit() != 0) {
        state.SkipWithError("no window");
        return;
    }
    long long ticks = 0, lateSum = 0, overOne = 0;
    int lateMax = 0;
    for (auto _ : state) {
        // One second of ticks: poll, run the tick when due, rest until the next.
        int nextTick = ReadProcessClock();
        const int end = nextTick + 1000;
        while (nextTick < end && PumpMessages() == 0) {
            const int now = ReadProcessClock();
            if (now >= nextTick) {
                const int late = now - nextTick;
                lateSum += late;
                lateMax = std::max(lateMax, late);
                if (late > 1) ++overOne;
                ++ticks;
                nextTick += tickMs;
            }
            IdleUntilClock(nextTick);
        }
    }
    EndKit();
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["late_mean_ms"] = ticks > 0 ? static_cast<double>(lateSum) / ticks : 0;
    state.counters["late_max_ms"] = lateMax;
    state.counters["share_over_1ms"] = ticks > 0 ? static_cast<double>(overOne) / ticks : 0;
}
BENCHMARK(BM_TickLateness)->Arg(50)->Arg(6)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
