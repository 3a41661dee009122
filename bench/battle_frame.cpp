// A full battle frame as the loop draws it: the field, the cursor box, four
// facilities, 100 placed units with labels, 60 enemies with HP bars, the
// shots and blasts in flight and the panel with a selected unit, on the
// headless platform. Goal: under 1 ms.
// The alpha-blended discs (range, blasts) and PresentFrame's copy dominate.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleCrowd.h"
#include "battle/Battle.h"
#include "platform/render/Framebuffer.h"
#include "platform/headless/HeadlessStart.h"

namespace fs = std::filesystem;

namespace {

// A sheet of w x h pixels: 32 x 32 cells with a coloured disc on white,
// the colour the sheets use for transparency.
void WriteSheet(const fs::path& file, int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const int dx = x % 32 - 16, dy = y % 32 - 16;
            const uint32_t cell = 0x203040u * ((x / 32 + y / 32) % 7 + 1);
            row[x] = opaque || dx * dx + dy * dy < 180 ? cell : 0xFFFFFFu;
        }
    }
    SDL_SaveBMP(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A data folder with the battle's pictures, made once in a scratch folder
// that becomes the working directory.
void PrepareData() {
    const fs::path root = fs::temp_directory_path() / "karsolde_bench_battle";
    fs::create_directories(root / "data" / "bmp");
    WriteSheet(root / "data/bmp/map.bmp", 640, 480, true);
    for (int i = 1; i <= 4; ++i)
        WriteSheet(root / ("data/bmp/mapmeka" + std::to_string(i) + ".bmp"), 160, 384, false);
    WriteSheet(root / "data/bmp/town.bmp", 96, 64, false);
    fs::current_path(root);
}

void BM_BattleFrame(benchmark::State& state) {
    PrepareData();
    StartHeadlessPlatform("");
    HeadlessBackend* backend = nullptr;
    {
        auto battle = std::make_unique<Battle>(crowd::CrowdState(), crowd::CrowdStage());
        BattleSim& sim = battle->sim;
        sim.StartRun(0);
        sim.roster.facilities[2] = MakeFacility(0, 4, 80, 2);
        sim.roster.facilities[3] = MakeFacility(0, 10, 80, 3);
        crowd::Populate(sim, state.range(0) == 0);
        for (int i = 0; i < 100; ++i) {
            sim.EnemyStep();
            sim.UnitStep();
            sim.DamageStep();
            crowd::KeepEnemiesFresh(sim);
        }
        sim.roster.enemies[3].marked = true;
        sim.roster.enemies[5].evadeShow = 3;
        sim.SelectUnitAt(4, 0);
        battle->mouseX = 4 * 32 + 10;  // hovering the selected unit
        battle->mouseY = 10;
        battle->DrawFrame();  // every text once, so later frames find it rendered
        for (auto _ : state) battle->DrawFrame();
        state.counters["shots_drawn"] = crowd::ActiveShots(sim);
    }
    (void)backend;
    StopHeadlessPlatform();
}
// 0: every unit at level 20 refiring at once (twenty blasts of the largest
// size, a 9-cell range disc); 1: level-1 units with their own reload times.
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
