// One full frame of the kind every screen draws: a 640 x 480 background
// image, 200 transparent 32 x 32 sprites and 60 cached text strings.
// Run by hand with a Release or RelWithDebInfo build: it should stay under 1 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"

namespace {

// Image and font handles, -1 until MakeScene fills them; they serve a single benchmark run, which
// ends by releasing the framebuffer.
struct Scene {
    int background = -1, sprites = -1, bigFont = -1, smallFont = -1;
};

// A 320 x 32 sheet of ten 32 x 32 sprites, each a disc on the (transparent)
// white key colour.
int LoadSpriteSheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 32, 32, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < 32; ++y) {
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 320; ++x) {
            int dx = x % 32 - 16, dy = y - 16;
            // The disc's radius is about 14 pixels. From the eighth sprite on the product passes
            // 24 bits (0x203040 * 8 = 0x1018200); the excess lands in the format's unused top
            // byte.
            row[x] = dx * dx + dy * dy < 200 ? 0x203040u * (x / 32 + 1) : 0xFFFFFFu;
        }
    }
    std::string path = (std::filesystem::temp_directory_path() / "karsolde_bench_sprites.bmp").string();
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    SetTransparentColor(255, 255, 255);
    int image = LoadImageFile(path.c_str());
    SetTransparentColor(0, 0, 0);
    std::remove(path.c_str());
    return image;
}

Scene MakeScene() {
    framebuffer::Reset();
    Scene scene;
    scene.background = MakeOffscreenImage(640, 480);
    SetDrawTarget(scene.background);
    // Eight columns by six rows of 80-pixel tiles fill the 640 x 480 image exactly; tile 9 starts
    // at (80, 80).
    for (int i = 0; i < 48; ++i) {
        DrawRectangle((i % 8) * 80, (i / 8) * 80, (i % 8) * 80 + 80, (i / 8) * 80 + 80,
                      0x102030u * (i % 7 + 1), 1);
    }
    scene.sprites = LoadSpriteSheet();
    scene.bigFont = CreateFontToHandle("ＭＳ 明朝", 14, 6, FONT_OUTLINED);
    scene.smallFont = CreateFontToHandle("ＭＳ 明朝", 12, 5, FONT_PLAIN);
    // Without this, later drawing would go into the background image itself.
    SetDrawTarget(BACK);
    return scene;
}

const char* const kTexts[] = {"依頼紹介所へ行く", "ギルドへ行く", "商店へ行く", "関所へ行く",
                              "セーブ・ロード", "世界地図へ", "ランク:", "所持金:",
                              "Lv.20", "+3", "データがありません", "はじめまして、ギルドへようこそ。"};

void DrawSprites(const Scene& scene) {
    for (int i = 0; i < 200; ++i) {
        // The moduli are 640 - 32 and 480 - 32, so sprites stay whole on screen; sprite 20 lands
        // at (132, 164) and takes sheet cell 0.
        DrawImageRegion((i * 37) % 608, (i * 53) % 448, (i % 10) * 32, 0, 32, 32, scene.sprites, 1);
    }
}

void DrawTexts(const Scene& scene) {
    for (int i = 0; i < 60; ++i) {
        // The number of texts is even, so a given text meets the same font every time: a frame
        // needs 12 different renderings, each drawn five times.
        int font = i % 2 ? scene.bigFont : scene.smallFont;
        DrawTextWithFont((i * 71) % 500, (i * 29) % 460, kTexts[i % 12], 0xFFFFFF, font);
    }
}

void DrawFrame(const Scene& scene) {
    DrawImage(0, 0, scene.background, 0);
    DrawSprites(scene);
    DrawTexts(scene);
}

void BM_Frame(benchmark::State& state) {
    Scene scene = MakeScene();
    DrawFrame(scene);  // renders every string once: later frames use the cache
    for (auto _ : state) {
        DrawFrame(scene);
        benchmark::DoNotOptimize(framebuffer::SurfacePixels(BACK));
    }
    framebuffer::Release();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The parts on their own.
void BM_Background(benchmark::State& state) {
    Scene scene = MakeScene();
    for (auto _ : state) DrawImage(0, 0, scene.background, 0);
    framebuffer::Release();
}
BENCHMARK(BM_Background)->Unit(benchmark::kMicrosecond);

void BM_Sprites(benchmark::State& state) {
    Scene scene = MakeScene();
    for (auto _ : state) DrawSprites(scene);
    framebuffer::Release();
}
BENCHMARK(BM_Sprites)->Unit(benchmark::kMicrosecond);

void BM_Texts(benchmark::State& state) {
    Scene scene = MakeScene();
    // Fills the text cache outside the timed loop, so that cached drawing is what gets measured.
    DrawFrame(scene);
    for (auto _ : state) DrawTexts(scene);
    framebuffer::Release();
}
BENCHMARK(BM_Texts)->Unit(benchmark::kMicrosecond);

void BM_AlphaCircles(benchmark::State& state) {
    // Called for the framebuffer and draw target it sets up; the handles are not needed here.
    MakeScene();
    SetBlendMode(BLEND_ALPHA, 120);
    for (auto _ : state) {
        // Centres run from x 100 to 480 at radius 64, so neighbours overlap and blend over each
        // other while staying inside the screen.
        for (int i = 0; i < 20; ++i) DrawCircleShape(100 + i * 20, 240, 64, 0x0000FF, 1);
    }
    framebuffer::Release();
}
BENCHMARK(BM_AlphaCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
