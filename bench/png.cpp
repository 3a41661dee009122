// Writing one 640 x 480 screenshot: a frame of flat panels, discs with a
// colour ramp and a strip of noise, encoded and written to a file.
// Run by hand with a Release or RelWithDebInfo build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/Png.h"

namespace {

std::vector<uint32_t> Frame() {
    std::vector<uint32_t> pixels(640 * 480);
    uint32_t noise = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint32_t p = 0x102030u * ((x / 80 + y / 80 * 8) % 7 + 1);  // panels
            const int dx = x % 32 - 16, dy = y % 32 - 16;
            if ((x / 32 + y / 32) % 3 == 0 && dx * dx + dy * dy < 200) p = 0x203040u * (x / 32 % 10 + 1);
            if (y >= 400 && y < 416) {
                noise = noise * 1103515245u + 12345u;
                p = noise >> 8;
            }
            pixels[y * 640 + x] = p & 0xFFFFFF;
        }
    }
    return pixels;
}

void BM_WritePng(benchmark::State& state) {
    const std::vector<uint32_t> pixels = Frame();
    const std::string path = (std::filesystem::temp_directory_path() / "karsolde_bench.png").string();
    for (auto _ : state) benchmark::DoNotOptimize(WritePng(path, pixels.data(), 640, 480));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

}  // namespace
