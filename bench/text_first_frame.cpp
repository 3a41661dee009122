// The text of a screen's first frame: the screen opens its fonts and draws
// strings none of which has been drawn before (cold), beside the same frame
// drawn again with every string cached (warm). One case per screen, with the
// fonts and strings that screen draws on its first frame.
// Run by hand with a Release or RelWithDebInfo build:
//   build/bench_text_first_frame
// The cold frame should stay within 4 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/UnitTable.h"
#include "platform/render/Framebuffer.h"
#include "platform/Platform.h"
#include "core/Constants.h"
#include "ui/WrappedText.h"

namespace {

struct FontSpec {
    int size, thickness, type;
};

// One string drawn with fonts[font]; wrapped into `wrap` pixels when > 0.
struct Line {
    int font;
    std::string text;
    int wrap = 0;
};

struct Screen {
    const char* name;
    std::vector<FontSpec> fonts;
    std::vector<Line> lines;
};

std::vector<Screen> Screens() {
    const std::vector<UnitType> units = BuildUnitRows();
    std::vector<Screen> screens;
    screens.push_back({"title",
                       {{14, 6, FONT_OUTLINED}, {64, 8, FONT_OUTLINED}},
                       {{1, kGameTitle}, {0, "はじめから"}, {0, "つづきから"}}});
    Screen town{"town", {{14, 6, FONT_OUTLINED}, {12, 5, FONT_PLAIN}}, {}};
    for (const char* item : {"店へ行く", "依頼紹介所へ行く", "ギルドへ行く", "通行管理所へ行く",
                             "ゲームデータ", "ステータス", "町を出る"}) {
        town.lines.push_back({0, item});
    }
    town.lines.push_back({0, std::string(kCityNames[0]) + "へようこそ"});
    town.lines.push_back({1, "別の都市への移動許可を申請できます。", 250});
    screens.push_back(town);
    Screen status{"status", {{13, 5, FONT_PLAIN}, {12, 5, FONT_PLAIN}}, {}};
    status.lines.push_back({0, "ランク:3  所持金:12345G"});
    for (int i = 0; i < 8; ++i) status.lines.push_back({0, units[i].name});
    status.lines.push_back({1, units[0].playerText, 200});
    screens.push_back(status);
    Screen battle{"battle",
                  {{14, 6, FONT_PLAIN}, {12, 3, FONT_PLAIN}, {13, 5, FONT_PLAIN},
                   {12, 5, FONT_PLAIN}, {10, 4, FONT_OUTLINED}, {10, 3, FONT_OUTLINED}},
                  {}};
    for (const char* label : {"次ウェーブへ", "1倍速", "2倍速", "4倍速", "8倍速"}) {
        battle.lines.push_back({0, label});
    }
    battle.lines.push_back({2, "生産ユニット"});
    for (const char* stat : {"HP 200/200", "攻撃力 12", "攻撃射程 80", "攻撃速度 1.5",
                             "連携力 3", "製造コスト 100", "設置数 0 / 5"}) {
        battle.lines.push_back({3, stat});
    }
    for (const char* label : {"Lv.1", "Lv.12", "+3", "+10"}) battle.lines.push_back({4, label});
    battle.lines.push_back({5, "回避"});
    battle.lines.push_back({1, units[3].playerText, 110});
    screens.push_back(battle);
    screens.push_back({"ending",
                       {{20, 7, FONT_PLAIN}, {16, 5, FONT_PLAIN}},
                       {{0, "おめでとうございます"},
                        {1, "あなたはすべての試験に合格し、最高ランクの称号を得ました。", 600}}});
    return screens;
}

const std::vector<Screen>& AllScreens() {
    static const std::vector<Screen> screens = Screens();
    return screens;
}

std::vector<int> OpenFonts(const Screen& screen) {
    std::vector<int> handles;
    for (const FontSpec& f : screen.fonts) {
        handles.push_back(CreateFontToHandle("ＭＳ 明朝", f.size, f.thickness, f.type));
    }
    return handles;
}

void DrawLines(const Screen& screen, const std::vector<int>& fonts) {
    int y = 10;
    for (const Line& line : screen.lines) {
        if (line.wrap > 0) {
            DrawWrappedText(10, y, line.wrap, fonts[line.font], 0xFFFFFF, line.text);
        } else {
            DrawTextWithFont(10, y, line.text.c_str(), 0xFFFFFF, fonts[line.font]);
        }
        y += 20;
    }
}

// Every iteration starts from fresh fonts and an empty text cache (as the
// program does at its start); the font files stay read.
void BM_FirstFrameCold(benchmark::State& state) {
    const Screen& screen = AllScreens()[state.range(0)];
    state.SetLabel(screen.name);
    for (auto _ : state) {
        state.PauseTiming();
        framebuffer::Reset();
        SetDrawTarget(BACK);
        state.ResumeTiming();
        DrawLines(screen, OpenFonts(screen));
        benchmark::DoNotOptimize(framebuffer::SurfacePixels(BACK));
    }
    framebuffer::Release();
}

void BM_FrameWarm(benchmark::State& state) {
    const Screen& screen = AllScreens()[state.range(0)];
    state.SetLabel(screen.name);
    framebuffer::Reset();
    SetDrawTarget(BACK);
    const std::vector<int> fonts = OpenFonts(screen);
    DrawLines(screen, fonts);
    for (auto _ : state) {
        DrawLines(screen, fonts);
        benchmark::DoNotOptimize(framebuffer::SurfacePixels(BACK));
    }
    framebuffer::Release();
}

void ScreenArgs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < 5; ++i) b->Arg(i);
}
BENCHMARK(BM_FirstFrameCold)->Apply(ScreenArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWarm)->Apply(ScreenArgs)->Unit(benchmark::kMillisecond);

}  // namespace
