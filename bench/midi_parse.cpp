// What a song change costs the game's thread when the MIDI file is as bad as
// a file can be: it is read and parsed there before the audio thread gets
// it. Songs full of notes, of tempo changes only or of skipped meta events,
// of the given size in KiB; size 0 is a file just inside the most events a
// song may hold, the worst file that still plays. BM_HugeSong starts them
// through the real path on SDL's disk audio driver (written to /dev/null),
// BM_ParseHugeSong only parses them, away from the audio threads. No frame
// may be held back more than 20 ms, so max_ms stays below 20 whatever the
// file; max_cpu_ms is the game thread's own share of it, without the time
// other programs took the processor. peak_mb is the program's peak memory
// so far: run one benchmark at a time to read it, e.g.
//   build/bench_midi_parse --benchmark_filter='BM_HugeSong/tempo/0'
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/formats/MidiSong.h"
#include "platform/sdl/SdlAudio.h"

namespace {

using Bytes = std::vector<uint8_t>;

double NowMs(clockid_t clock = CLOCK_MONOTONIC) {
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

// One track of at most `size` bytes in all: `first` once, then `repeat` as
// many times as fit.
Bytes OneTrackSong(size_t size, const Bytes& first, const Bytes& repeat) {
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 0};
    file.insert(file.end(), first.begin(), first.end());
    while (file.size() + repeat.size() <= size) file.insert(file.end(), repeat.begin(), repeat.end());
    const uint32_t length = static_cast<uint32_t>(file.size() - 22);
    for (int i = 0; i < 4; ++i) file[18 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    return file;
}

Bytes Song(const std::string& kind, size_t size) {
    const size_t limit = kMaxMidiEvents - 8;
    if (size == 0) size = 22 + limit * (kind == "notes" ? 3 : kind == "tempo" ? 7 : 4);
    if (kind == "notes")  // running status: three bytes a note on or off
        return OneTrackSong(size, {0x00, 0x90, 0x3C, 0x64}, {0x01, 0x3C, 0x00, 0x01, 0x3C, 0x64});
    if (kind == "tempo")  // a tempo change every tick
        return OneTrackSong(size, {}, {0x01, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    return OneTrackSong(size, {}, {0x01, 0xFF, 0x01, 0x00});  // empty text events
}

double PeakMb() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void BM_HugeSong(benchmark::State& state, const char* kind) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const std::string path = std::string("bench-huge-") + kind + ".mid";
    {
        const Bytes bytes = Song(kind, static_cast<size_t>(state.range(0)) * 1024);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    SdlAudio audio;
    audio.Open();
    while (!audio.MidiReady()) {  // as in the game, where the first song is long started
        timespec pause{0, 10000000};
        nanosleep(&pause, nullptr);
    }
    double worst = 0, worstCpu = 0;
    for (auto _ : state) {
        const double start = NowMs(), startCpu = NowMs(CLOCK_THREAD_CPUTIME_ID);
        audio.PlayMusic(path, true);
        const double took = NowMs() - start;
        worst = std::max(worst, took);
        worstCpu = std::max(worstCpu, NowMs(CLOCK_THREAD_CPUTIME_ID) - startCpu);
        state.SetIterationTime(took / 1000.0);
        state.PauseTiming();
        audio.StopMusic();
        state.ResumeTiming();
    }
    audio.Close();
    std::remove(path.c_str());
    state.counters["max_ms"] = worst;
    state.counters["max_cpu_ms"] = worstCpu;
    state.counters["peak_mb"] = PeakMb();
}
BENCHMARK_CAPTURE(BM_HugeSong, notes, "notes")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_HugeSong, tempo, "tempo")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_HugeSong, meta, "meta")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ParseHugeSong(benchmark::State& state, const char* kind) {
    const Bytes bytes = Song(kind, static_cast<size_t>(state.range(0)) * 1024);
    size_t messages = 0;
    for (auto _ : state) {
        MidiSong song;
        benchmark::DoNotOptimize(ReadMidiSong(bytes, 44100, song));
        messages = song.messages.size();
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["peak_mb"] = PeakMb();
}
BENCHMARK_CAPTURE(BM_ParseHugeSong, notes, "notes")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseHugeSong, tempo, "tempo")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseHugeSong, meta, "meta")
    ->Arg(0)->Arg(64)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
