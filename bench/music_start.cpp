// What starting a song costs the game's thread, through the real audio path
// on SDL's disk audio driver (written to /dev/null): opening the audio with
// the first song, and every later song change. No frame may be held back
// more than 20 ms, so max_ms stays below 20.
// Run by hand in a folder holding the generated data/ (karsolde-assets data):
//   build/bench_music_start
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <time.h>
#include <vector>

#include "platform/sdl/SdlAudio.h"

namespace {

double NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1.0e6;
}

void UseDiskAudio() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
}

std::vector<std::string> Songs(const char* extension) {
    std::vector<std::string> songs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("data/mid", error)) {
        if (entry.path().extension() == extension) songs.push_back(entry.path().string());
    }
    std::sort(songs.begin(), songs.end());
    return songs;
}

// Opening the audio and starting the title's song, as the game's start does.
void BM_OpenAndFirstSong(benchmark::State& state) {
    UseDiskAudio();
    double worst = 0;
    for (auto _ : state) {
        SdlAudio audio;
        const double start = NowMs();
        audio.Open();
        audio.PlayMusic("data/mid/title.mid", true);
        const double took = NowMs() - start;
        worst = std::max(worst, took);
        state.SetIterationTime(took / 1000.0);
        state.PauseTiming();
        audio.Close();
        state.ResumeTiming();
    }
    state.counters["max_ms"] = worst;
}
BENCHMARK(BM_OpenAndFirstSong)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One song after another while music plays, as screen changes do.
void BM_SongChange(benchmark::State& state, const char* extension) {
    UseDiskAudio();
    const std::vector<std::string> songs = Songs(extension);
    if (songs.empty()) {
        state.SkipWithError("no data/mid songs: run in a folder with the generated data/");
        return;
    }
    SdlAudio audio;
    audio.Open();
    while (!audio.MidiReady()) {
        timespec pause{0, 10000000};
        nanosleep(&pause, nullptr);
    }
    size_t next = 0;
    double worst = 0;
    for (auto _ : state) {
        const double start = NowMs();
        audio.PlayMusic(songs[next++ % songs.size()], true);
        const double took = NowMs() - start;
        worst = std::max(worst, took);
        state.SetIterationTime(took / 1000.0);
        timespec pause{0, 20000000};  // let the audio thread play it a little
        nanosleep(&pause, nullptr);
    }
    state.counters["max_ms"] = worst;
}
BENCHMARK_CAPTURE(BM_SongChange, midi, ".mid")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_SongChange, ogg, ".ogg")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
