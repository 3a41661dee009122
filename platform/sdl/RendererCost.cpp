/*
 * Measures the processor time a renderer spends on showing a frame, and judges from two such
 * measurements whether the software renderer should be preferred. PresentCostMicroseconds shows
 * one black picture again and again through PresentOnce, first uncounted, then between two
 * readings of the process clock. A failed present ends the run with -1, which SoftwareIsCheaper
 * never takes as a reason to switch.
 */
#include "platform/sdl/RendererCost.h"

#include <time.h>

#include <cstdint>
#include <vector>

#include "platform/render/FrameScaling.h"
#include "platform/Platform.h"

namespace {

constexpr int kWarmUpPresents = 3;
constexpr int kFewestTimed = 10, kMostTimed = 100;
constexpr uint64_t kTimingMilliseconds = 50;

// The program's processor time in microseconds (every thread: a renderer
// that draws on the processor draws in threads of its own), or -1.
long long ProcessMicroseconds() {
    timespec used;
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return -1;
    return static_cast<long long>(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
}

bool PresentOnce(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<uint32_t>& pixels) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
    const FrameRect rect = FitFrame(outW, outH);
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), kScreenWidth * 4) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureScaleMode(texture, rect.sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
    // An output without room for the picture skips the copy, but the cleared frame is still shown
    // and counts as a success.
    if (rect.w > 0 && SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) return false;
    SDL_RenderPresent(renderer);
    return true;
}

}  // namespace

bool SoftwareIsCheaper(long long accelerated, long long software) {
    // An untimed accelerated renderer (-1) fails the second test. At 3000 against 1400 the answer
    // is true, since 2800 < 3000; at 1500 it is false.
    return software >= 0 && accelerated > kCostlyPresentMicroseconds && 2 * software < accelerated;
}

long long PresentCostMicroseconds(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (texture == nullptr) return -1;
    // Black, as the window opens: what the player may glimpse of it.
    const std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
    SDL_RendererInfo info;
    // True only if vsync was on and could be switched off, so the end of the function restores
    // just what was changed here.
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                       SDL_RenderSetVSync(renderer, 0) == 0;
    long long cost = -1;
    bool shown = true;
    for (int i = 0; i < kWarmUpPresents && shown; ++i) shown = PresentOnce(renderer, texture, pixels);
    // The deadline runs on wall time, while the cost itself is processor time; it is set after the
    // warm-up so that slow first presents do not use it up.
    const uint64_t wallEnd = SDL_GetPerformanceCounter() +
                             SDL_GetPerformanceFrequency() * kTimingMilliseconds / 1000;
    const long long start = ProcessMicroseconds();
    int timed = 0;
    while (shown && timed < kMostTimed &&
           (timed < kFewestTimed || SDL_GetPerformanceCounter() < wallEnd)) {
        shown = PresentOnce(renderer, texture, pixels);
        ++timed;
    }
    const long long end = ProcessMicroseconds();
    // A failed second reading is -1 and so falls below start. When shown is still true at least
    // kFewestTimed presents were counted, so timed is not zero.
    if (shown && start >= 0 && end >= start) cost = (end - start) / timed;
    if (vsync) SDL_RenderSetVSync(renderer, 1);
    SDL_DestroyTexture(texture);
    return cost;
}
