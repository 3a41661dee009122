// What a stage sends, as the Guide tells it before and during a battle: the
// counts the battle really brings (times the type's wave factor), the
// fliers, each type once in the order it first comes, and each wave's
// entries (its own, else the stage's).
#include <gtest/gtest.h>

#include "content/CityTable.h"
#include "content/ExamTable.h"
#include "content/StageSummary.h"
#include "content/UnitTable.h"

namespace {

constexpr int kBellona = 7;    // waves of half the count
constexpr int kHerado = 11;    // flies
constexpr int kSargodha = 13;  // waves of twice the count

Wave MakeWave(int type, int level, int count) {
    Wave wave;
    SetWave(wave, type, level, count);
    return wave;
}

Stage TestStage() {
    Stage stage = NewStage();
    AddEntrance(stage, 0, 7);
    AddEntrance(stage, 14, 0);
    AddWave(stage, MakeWave(kBellona, 2, 9));  // 4 enemies
    AddWave(stage, MakeWave(kHerado, 3, 5));
    Wave own = MakeWave(kSargodha, 4, 6);      // 12 enemies, from its own entry
    AddWaveEntrance(own, 7, 14);
    AddWave(stage, own);
    AddWave(stage, MakeWave(kBellona, 6, 1));  // 0 enemies
    AddWave(stage, MakeWave(kHerado, 1, 5));
    return stage;
}

TEST(StageSummary, AWaveBringsItsCountTimesItsTypesFactorFromItsOwnEntriesOrTheStages) {
    const std::vector<UnitType> units = BuildUnitRows();
    const Stage stage = TestStage();
    const struct {
        int wave, type, level, count;
        bool flying;
        std::vector<TilePoint> entries;
    } cases[] = {
        {0, kBellona, 2, 4, false, {{0, 7}, {14, 0}}},
        {1, kHerado, 3, 5, true, {{0, 7}, {14, 0}}},
        {2, kSargodha, 4, 12, false, {{7, 14}}},
        {3, kBellona, 6, 0, false, {{0, 7}, {14, 0}}},
    };
    for (const auto& c : cases) {
        const WaveSummary wave = SummarizeWave(stage, c.wave, units);
        EXPECT_EQ(wave.type, c.type) << c.wave;
        EXPECT_EQ(wave.level, c.level) << c.wave;
        EXPECT_EQ(wave.count, c.count) << c.wave;
        EXPECT_EQ(wave.flying, c.flying) << c.wave;
        EXPECT_EQ(wave.entries, c.entries) << c.wave;
    }
    EXPECT_EQ(SummarizeWave(stage, 5, units).count, 0) << "no such wave";
    EXPECT_EQ(SummarizeWave(stage, -1, units).count, 0);
}

TEST(StageSummary, EachTypeOnceInTheOrderItFirstComesWithItsFliersMarked) {
    const std::vector<UnitType> units = BuildUnitRows();
    const StageSummary summary = SummarizeStage(TestStage(), units);
    EXPECT_EQ(summary.waves, 5);
    EXPECT_EQ(summary.enemies, 4 + 5 + 12 + 0 + 5);
    EXPECT_EQ(summary.fliers, 10);
    ASSERT_EQ(summary.types.size(), 3u);
    EXPECT_EQ(summary.types[0].type, kBellona);
    EXPECT_EQ(summary.types[0].count, 4);
    EXPECT_EQ(summary.types[0].waves, 2);
    EXPECT_EQ(summary.types[0].lowestLevel, 2);
    EXPECT_EQ(summary.types[0].highestLevel, 6);
    EXPECT_EQ(summary.types[1].type, kHerado);
    EXPECT_TRUE(summary.types[1].flying);
    EXPECT_EQ(summary.types[2].count, 12);

    const std::vector<SummaryLine> lines = StageSummaryLines(TestStage(), units);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "全5ウェーブ 敵26体");
    EXPECT_EQ(lines[1].text, UnitName(units[kBellona]) + " ×4");
    EXPECT_EQ(lines[2].text, UnitName(units[kHerado]) + " ×10 飛行");
    EXPECT_TRUE(lines[2].flying);
    EXPECT_FALSE(lines[1].flying);
    EXPECT_EQ(lines[3].type, kSargodha);
}

// Every stage of the game: the summary counts what its waves bring, and no
// stage has more enemy types than the sortie screen's list has room for.
TEST(StageSummary, EveryStageOfTheGameIsSummarised) {
    const std::vector<UnitType> units = BuildUnitRows();
    std::vector<Stage> stages;
    for (const City& city : BuildCityTable())
        for (const Stage& mission : city.missions) stages.push_back(mission);
    for (const ExamStage& exam : BuildExamTable()) stages.push_back(exam);
    ASSERT_GT(stages.size(), 40u);
    for (const Stage& stage : stages) {
        const StageSummary summary = SummarizeStage(stage, units);
        int enemies = 0;
        for (const Wave& wave : stage.waves)
            enemies += static_cast<int>(wave.count * units[wave.unitType].waveCountFactor);
        EXPECT_EQ(summary.enemies, enemies) << stage.name;
        EXPECT_LE(summary.types.size(), 15u) << stage.name;
        EXPECT_GE(summary.types.size(), 1u) << stage.name;
    }
}

}  // namespace
