// The autoplayer: its battle planner on the first exam, and a campaign
// played by mouse whose replay reproduces the save file byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "content/ExamTable.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "core/SaveFile.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"
#include "tools/planner/BattlePlanner.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport;

fs::path Autoplay() { return BuildFolder() / "karsolde-autoplay"; }
fs::path Replay() { return BuildFolder() / "karsolde-replay"; }

// A new game's first exam: five each of types 0 and 1 in the sortie.
BattleSim FirstExam() {
    GameState state = NewGameState();
    state.sortie[0] = 0;
    state.sortie[1] = 1;
    return MakeBattle(state, BuildExamTable()[0]);
}

TEST(AutoplayPlanner, WinsTheFirstExamAndLeavesTheGeneratorAlone) {
    SeedRandom(20240601);
    const BattleSim sim = FirstExam();
    const BattlePlan plan = PlanBattle(sim, true);
    EXPECT_EQ(plan.outcome.result, kBattleWon);
    EXPECT_GT(plan.outcome.hpLeft, 0);
    EXPECT_EQ(plan.outcome.hpTotal, 80);
    EXPECT_EQ(RandomState(), 20240601u);  // trials restore the generator

    // The plan's trial is exact: played again it ends the same way.
    const TrialOutcome again = RunTrial(sim, BattlePolicy(sim, plan.params), true);
    EXPECT_EQ(again.result, plan.outcome.result);
    EXPECT_EQ(again.hpLeft, plan.outcome.hpLeft);
    EXPECT_EQ(again.ticks, plan.outcome.ticks);
}

// The rank-3 exam: two lanes, two facilities of 50 HP and fifteen armoured
// enemies a wave. Mines, rapid-fire guns and nets alone lose it; with link
// units beside them, raising their attack, the planner holds it.
BattlePlan PlanRankThreeExam(const std::vector<int>& types) {
    GameState state = NewGameState();
    state.rank = 3;
    for (size_t i = 0; i < types.size(); ++i) {
        state.sortie[i] = types[i];
        state.unitStock[types[i]] = 9;
    }
    SeedRandom(12345);
    const BattleSim sim = MakeBattle(state, BuildExamTable()[3]);
    BattlePlan plan = PlanBattle(sim, true);
    EXPECT_EQ(RandomState(), 12345u);
    return plan;
}

TEST(AutoplayPlanner, HoldsTheRankThreeExamOnlyWithLinkUnits) {
    // ボルドーⅡ (mine), ヘラドⅡ (rapid fire), グラスゴーⅡ (net); メサⅡ links.
    EXPECT_EQ(PlanRankThreeExam({25, 26, 27}).outcome.result, kBattleLost);
    const BattlePlan linked = PlanRankThreeExam({18, 25, 26, 27});
    EXPECT_EQ(linked.outcome.result, kBattleWon);
    EXPECT_GT(linked.outcome.hpLeft, 0);
}

TEST(AutoplayPlanner, FrameClicksActLikeThePanel) {
    SeedRandom(7);
    BattleSim sim = FirstExam();
    sim.StartRun(0);
    ApplyFrameClick(sim, battle_screen::Speed(3));
    EXPECT_EQ(sim.speedIndex, 3);
    ApplyFrameClick(sim, battle_screen::Slot(0));
    EXPECT_EQ(sim.panelMode, PANEL_PLACING);
    EXPECT_EQ(sim.chosenType, 0);
    // (0, 0) is ground on this map; the unit costs 10 of the 60 resources.
    ApplyFrameClick(sim, battle_screen::Cell(0, 0));
    EXPECT_EQ(CountPlaced(sim.roster), 1);
    EXPECT_EQ(sim.resources, 50);
    ApplyFrameClick(sim, battle_screen::Cancel());
    EXPECT_EQ(sim.panelMode, PANEL_IDLE);
    ApplyFrameClick(sim, battle_screen::Cell(0, 0));
    EXPECT_EQ(sim.panelMode, PANEL_UNIT_SELECTED);
    ApplyFrameClick(sim, battle_screen::Upgrade());
    EXPECT_EQ(sim.roster.units[sim.selectedUnit]->level, 2);
    ApplyFrameClick(sim, battle_screen::Recall());
    EXPECT_EQ(CountPlaced(sim.roster), 0);
    ApplyFrameClick(sim, battle_screen::NextWave());
    EXPECT_TRUE(sim.autoWaves);
}

// The whole campaign: from a new game through the ten exams, the missions
// between them and the ending, then the second round to the last mission at
// ユーコン; the recorded script replayed in a fresh folder, without the Guide
// as recorded.
TEST(SlowAutoplayCampaign, ReplayReproducesTheSaveByteForByte) {
    const fs::path play = ScratchFolder() / "campaign";
    const fs::path again = play.parent_path() / "replay";
    const std::string command = Autoplay().string() + " --seed 3 --until yukon --out " +
                                play.string() + " 2> " + (play.string() + ".log");
    // Exit 0: the goal, the last mission won, was reached.
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(play.string() + ".log");

    const std::string save = ReadFile(play / "sav" / "01.sav");
    ASSERT_EQ(save.size(), 353u);
    GameState state;
    ASSERT_TRUE(DecodeSaveFile(reinterpret_cast<const uint8_t*>(save.data()), save.size(), state));
    EXPECT_EQ(state.rank, 10);
    EXPECT_EQ(state.clearCount, 1);
    EXPECT_EQ(state.cityIndex, 10);  // saved where the last mission was won

    fs::create_directories(again);
    fs::copy(play / "data", again / "data", fs::copy_options::recursive);
    const std::string replay = "cd " + again.string() + " && " + Replay().string() + " " +
                               (play / "campaign.replay").string();
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(ReadFile(again / "sav" / "01.sav"), save);

    // With the Guide on the game asks questions these clicks do not answer;
    // WithTheGuideItAnswersTheQuestionsAndPlaysTheSameGame plays it so.
}

// The same campaign through the English screens: the clicks land on the
// same buttons and the game is the same, so with the same seed every save
// file is the same, byte for byte, and the script differs only by its
// "lang en" line.
TEST(SlowAutoplayCampaign, EnglishScreensPlayTheSameGame) {
    const fs::path japanese = ScratchFolder() / "ja";
    const fs::path english = japanese.parent_path() / "en";
    auto play = [](const fs::path& out, const char* language) {
        const std::string command = Autoplay().string() + " --seed 5 --until ending --lang " +
                                    language + " --out " + out.string() + " 2> " +
                                    out.string() + ".log";
        return std::system(command.c_str());
    };
    ASSERT_EQ(play(japanese, "ja"), 0) << ReadFile(japanese.string() + ".log");
    fs::create_directories(english);
    fs::copy(japanese / "data", english / "data", fs::copy_options::recursive);
    ASSERT_EQ(play(english, "en"), 0) << ReadFile(english.string() + ".log");
    // The English catalogue was found: the game did not stay in Japanese.
    EXPECT_EQ(ReadFile(english.string() + ".log").find("stays in Japanese"), std::string::npos);

    int saves = 0;
    for (const auto& entry : fs::directory_iterator(japanese / "sav")) {
        ++saves;
        const fs::path name = entry.path().filename();
        EXPECT_EQ(ReadFile(english / "sav" / name), ReadFile(entry.path())) << name;
    }
    EXPECT_GT(saves, 0);
    std::string script = ReadFile(english / "campaign.replay");
    const size_t lang = script.find("lang en\n");
    ASSERT_NE(lang, std::string::npos);
    script.erase(lang, 8);
    EXPECT_EQ(script, ReadFile(japanese / "campaign.replay"));
}

// With the Guide the player answers its questions (the fees, the saves over
// slot 1) and clicks through the guild's briefing; the game is the same, so
// with the same seed slot 1 is the same, byte for byte. The autosave beside
// it holds the town where the last save was made, and the recorded script,
// which starts with "guide on", replays to the same two files.
TEST(SlowAutoplayCampaign, WithTheGuideItAnswersTheQuestionsAndPlaysTheSameGame) {
    const fs::path plain = ScratchFolder() / "off";
    const fs::path guided = plain.parent_path() / "on";
    const fs::path again = plain.parent_path() / "replay";
    auto play = [](const fs::path& out, const char* guide) {
        const std::string command = Autoplay().string() + " --seed 5 --until ending --guide " + guide +
                                    " --out " + out.string() + " 2> " + out.string() + ".log";
        return std::system(command.c_str());
    };
    ASSERT_EQ(play(plain, "off"), 0) << ReadFile(plain.string() + ".log");
    fs::create_directories(guided);
    fs::copy(plain / "data", guided / "data", fs::copy_options::recursive);
    ASSERT_EQ(play(guided, "on"), 0) << ReadFile(guided.string() + ".log");

    const std::string save = ReadFile(plain / "sav" / "01.sav");
    EXPECT_EQ(ReadFile(guided / "sav" / "01.sav"), save);
    EXPECT_FALSE(fs::exists(plain / "sav" / "auto.sav")) << "no autosave without the Guide";
    EXPECT_EQ(ReadFile(guided / "sav" / "auto.sav"), save);
    const std::string script = ReadFile(guided / "campaign.replay");
    EXPECT_NE(script.find("\nguide on\n"), std::string::npos);
    EXPECT_EQ(ReadFile(plain / "campaign.replay").find("guide"), std::string::npos);

    fs::create_directories(again);
    fs::copy(plain / "data", again / "data", fs::copy_options::recursive);
    const std::string replay = "cd " + again.string() + " && " + Replay().string() + " " +
                               (guided / "campaign.replay").string();
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(ReadFile(again / "sav" / "01.sav"), save);
    EXPECT_EQ(ReadFile(again / "sav" / "auto.sav"), save);
}

// The same campaign by pad alone: the focus moved to each button, row and
// cell and A, B, X, Y, the shoulders pressed where the mouse clicks, and
// with the Guide on its questions answered by pad too. Every press lands on
// the frame the click did, so with the same seed the game is the same: slot
// 1 is the same, byte for byte, and so is the autosave beside it. The
// script holds pad lines only, and replayed it leaves the same save.
TEST(SlowAutoplayCampaign, ByPadItPlaysTheSameGame) {
    const fs::path mouse = ScratchFolder() / "mouse";
    const fs::path pad = mouse.parent_path() / "pad";
    const fs::path again = mouse.parent_path() / "replay";
    auto play = [](const fs::path& out, const char* input, const char* guide) {
        const std::string command = Autoplay().string() + " --seed 5 --until ending --input " + input +
                                    " --guide " + guide + " --out " + out.string() + " 2> " +
                                    out.string() + ".log";
        return std::system(command.c_str());
    };
    // Side by side, each in its own folder with its own data folder.
    std::future<int> byMouse = std::async(std::launch::async, play, mouse, "mouse", "off");
    const int byPad = play(pad, "pad", "on");
    ASSERT_EQ(byMouse.get(), 0) << ReadFile(mouse.string() + ".log");
    ASSERT_EQ(byPad, 0) << ReadFile(pad.string() + ".log");

    const std::string save = ReadFile(mouse / "sav" / "01.sav");
    ASSERT_EQ(save.size(), 353u);
    EXPECT_EQ(ReadFile(pad / "sav" / "01.sav"), save);
    EXPECT_EQ(ReadFile(pad / "sav" / "auto.sav"), save);

    // Nothing but the pad, after the seed.
    const std::string script = ReadFile(pad / "campaign.replay");
    const std::regex notPad(R"((^|\n)(click|rclick|move|press|release|rpress|rrelease|key) )");
    const std::regex bare(R"((^|\n)(press|release|rpress|rrelease)\n)");
    EXPECT_FALSE(std::regex_search(script, notPad)) << "a mouse or key line";
    EXPECT_FALSE(std::regex_search(script, bare)) << "a mouse button line";
    for (const char* used : {"\npad A\n", "\npad B\n", "\npad X\n", "\npad Y\n", "\npad Down\n",
                             "\npad Right\n"})
        EXPECT_NE(script.find(used), std::string::npos) << used;
    EXPECT_TRUE(script.find("\npad RB\n") != std::string::npos ||
                script.find("\npad LB\n") != std::string::npos)
        << "the shoulders cycle the types";

    fs::create_directories(again);
    fs::copy(mouse / "data", again / "data", fs::copy_options::recursive);
    const std::string replay = "cd " + again.string() + " && " + Replay().string() + " " +
                               (pad / "campaign.replay").string();
    ASSERT_EQ(std::system(replay.c_str()), 0);
    EXPECT_EQ(ReadFile(again / "sav" / "01.sav"), save);
}

}  // namespace
