// The cost of looking a text up in the English catalogue (Translate, as _()
// does on every frame a text is drawn), beside the Japanese pass-through,
// a unit's name (two lookups and a format) and reading the whole catalogue.
// Run by hand with a Release or RelWithDebInfo build, from the build folder's
// parent or anywhere (the catalogue is found beside the program):
//   cmake --build build --target bench_translate_lookup && build/bench_translate_lookup
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/UnitTable.h"
#include "core/Translate.h"

namespace {

// Texts of a battle frame and a town screen: short labels, formats, a name
// and a long description.
const std::vector<const char*> kTexts = {
    "次ウェーブへ", "攻撃力 %d", "製造コスト %d", "所持資源 %d", "ブライラ",
    "戻る", "依頼紹介所へ行く", "バランスの取れた機体。あらゆる場面で使用できる。",
};

void Lookups(benchmark::State& state, Language language) {
    UseLanguage(language);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Translate(kTexts[i]));
        i = (i + 1) % kTexts.size();
    }
    UseLanguage(Language::Japanese);
}

void BM_TranslateEnglish(benchmark::State& state) { Lookups(state, Language::English); }
void BM_TranslateJapanese(benchmark::State& state) { Lookups(state, Language::Japanese); }

void BM_UnitNameEnglish(benchmark::State& state) {
    UseLanguage(Language::English);
    const std::vector<UnitType> units = BuildUnitRows();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitName(units[i]));
        i = (i + 17) % units.size();
    }
    UseLanguage(Language::Japanese);
}

void BM_ReadCatalogue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(UseLanguage(Language::English));
    UseLanguage(Language::Japanese);
}

}  // namespace

BENCHMARK(BM_TranslateEnglish);
BENCHMARK(BM_TranslateJapanese);
BENCHMARK(BM_UnitNameEnglish);
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMicrosecond);
