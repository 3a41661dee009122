// The guild: the exam list for a rank, the fee rule, the greeting of a new
// defender, and the top-rank screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignKit.h"
#include "core/Constants.h"
#include "shell/ModeRegistry.h"
#include "core/SceneId.h"
#include "screens/GuildMode.h"

using namespace campaign;

namespace {

// Row r of the exam list (one row per exam, from (100, 100), 25 high).
std::string ExamRow(int r) { return Press("guild.row" + std::to_string(r + 1)); }
std::string GuildBack() { return Press("guild.back"); }

}  // namespace

TEST(GuildRules, ExamsFromTheTopDownToTheCurrentRank) {
    const std::vector<ExamStage> atThree = OfferedExams(3);
    ASSERT_EQ(atThree.size(), 7u);
    for (size_t i = 0; i < atThree.size(); ++i) EXPECT_EQ(atThree[i].requiredRank, 9 - static_cast<int>(i));
    EXPECT_EQ(atThree.back().name, kRankNames[4]);
    EXPECT_EQ(OfferedExams(0).size(), 10u);
    EXPECT_EQ(OfferedExams(9).size(), 1u);
    EXPECT_TRUE(OfferedExams(10).empty());
}

class GuildScreen : public ScreenTest {
protected:
    GameState state = StateIn(SCENE_GUILD);
    GameState Run(const std::string& script) {
        if (backend != nullptr) StopHeadlessPlatform();
        Start("frames 1\n" + script);  // the screen is up before the first press
        const GameState left = RunMode<GuildMode>(state);
        ExpectEveryPressTaken();
        return left;
    }
};

TEST_F(GuildScreen, TheExamIsTakenOnlyWhenTheMoneyCoversTheFeeAndTheFeeIsPaidOnStart) {
    state.rank = 2;  // exams 9 .. 2: the rank-2 exam (fee 1000) is row 7
    state.money = 999;
    GameState left = Run(ExamRow(7) + ExamRow(6) + GuildBack());
    EXPECT_EQ(left.sceneId, SCENE_TOWN);
    EXPECT_EQ(left.money, 999);

    state.money = 1000;
    left = Run(ExamRow(7) + SortieBack() + GuildBack());
    EXPECT_EQ(left.sceneId, SCENE_TOWN) << "back from the sortie screen to the list";
    EXPECT_EQ(left.money, 1000) << "going back costs nothing";

    // Start: the battle opens and the window closes in it.
    left = Run(ExamRow(7) + OwnedRow(0) + SortieStart() + "frames 5\n");
    EXPECT_EQ(left.money, 0);
    EXPECT_EQ(left.guildStep, 1);
    EXPECT_EQ(left.rank, 2);
    EXPECT_EQ(left.sortie[0], 0);
}

TEST_F(GuildScreen, ANewDefenderIsGreetedOnEveryVisitAndSentToTheFirstExam) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Two greeting lines, then the first exam's sortie screen; back
        // leaves for the town.
        const GameState left = Run(Click(320, 240) + Click(320, 240) + SortieBack());
        EXPECT_EQ(left.sceneId, SCENE_TOWN);
        EXPECT_EQ(left.guildStep, 4);
        EXPECT_EQ(left.money, 500);
        Run(Click(320, 240) + "frames 1\n");
        EXPECT_EQ(backend->LastFrame(),
                  DialogueFrame("ここでは試験を受けて防衛者としてのランクを上げることができます。"));
    }
}

TEST_F(GuildScreen, TheTopRankHasNoExam) {
    state.rank = 10;
    const GameState shown = Run("frames 2\n");
    // "最高ランクのため試験はありません。" in its panel at (210, 220)-(430, 260).
    const Frame frame = backend->LastFrame();
    EXPECT_EQ(At(frame, 210, 220), 0xFFFFFFu);
    EXPECT_GT(CountColour(frame, {211, 221, 429, 259}, 0xFFFFFFu), 30);
    EXPECT_EQ(shown.sceneId, SCENE_GUILD);

    const GameState left = Run(GuildBack());
    EXPECT_EQ(left.sceneId, SCENE_TOWN);
    EXPECT_EQ(left.rank, 10);
}
