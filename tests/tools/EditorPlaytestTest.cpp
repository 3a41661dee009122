// The automatic playtest: the planner wins the first mission as its file
// reads back, and calls a stage with no room for a unit unwinnable; the
// command prints the same report and says the verdict in its exit code, in
// the language asked for, by the catalogue of the data folder it finds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/MissionTable.h"
#include "content/StageFile.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"
#include "tools/editor/Playtest.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// The first mission as its mission file holds it.
Stage FirstMission() {
    CustomStage mission;
    mission.stage = GetMission(BuildMissionTable(), 0);
    const StageFileRead read = ReadStageFile(StageFileText(mission));
    EXPECT_TRUE(read.ok) << read.error;
    return read.stage.stage;
}

Stage AllRoad() {
    Stage stage = FirstMission();
    stage.map.fill(kRoadCell);
    return stage;
}

}  // namespace

TEST(EditorPlaytest, FindsAWinningPlanForTheFirstMission) {
    PlaytestSetup setup;
    setup.seeds = 3;
    const PlaytestReport report = RunPlaytest(FirstMission(), setup);
    ASSERT_EQ(report.runs.size(), 3u);
    EXPECT_GT(report.Wins(), 0);
    for (const PlaytestRun& run : report.runs) {
        if (run.plan.outcome.result != kBattleWon) continue;
        // A win is won with units on the field, each on a ground cell.
        EXPECT_FALSE(run.plan.outcome.placed.empty());
        for (const PlacedUnit& u : run.plan.outcome.placed)
            EXPECT_EQ(FirstMission().map[static_cast<size_t>(u.row * kMapSize + u.col)], kGroundCell);
    }
    const std::string text = PlaytestText(report);
    EXPECT_EQ(text.rfind("winnable: the planner won ", 0), 0u) << text;
    EXPECT_NE(text.find("  unit "), std::string::npos) << text;
}

TEST(EditorPlaytest, CallsAStageWithNoRoomForUnitsUnwinnable) {
    PlaytestSetup setup;
    setup.seeds = 2;
    const PlaytestReport report = RunPlaytest(AllRoad(), setup);
    EXPECT_EQ(report.buildableCells, 0);
    EXPECT_EQ(report.Wins(), 0);
    EXPECT_EQ(PlaytestText(report).rfind("unwinnable: no cell to place a unit on\n", 0), 0u);
}

TEST(EditorPlaytest, StartsFromTheSortieAndRankGiven) {
    PlaytestSetup setup;
    setup.sortie = {3, 17};
    setup.unitsOfType = 7;
    setup.rank = 4;
    const GameState state = PlaytestState(FirstMission(), setup);
    EXPECT_EQ(state.rank, 4);
    EXPECT_EQ(state.sortie[0], 3);
    EXPECT_EQ(state.sortie[1], 17);
    EXPECT_EQ(state.sortie[2], -1);
    EXPECT_EQ(state.unitStock[3], 7);
    EXPECT_EQ(state.unitStock[0], 0);
    EXPECT_EQ(StartingResources(state), StartingResources(PlaytestState(FirstMission(), {})) + 40 * 3);
    setup.resources = 345;
    EXPECT_EQ(StartingResources(PlaytestState(FirstMission(), setup)), 345);
    setup.rank = -1;  // the stage's own
    EXPECT_EQ(PlaytestState(FirstMission(), setup).rank, FirstMission().requiredRank);
}

namespace {

struct Command {
    int exitCode = -1;
    std::string output;
};

Command RunPlaytestCommand(const fs::path& file, const std::string& more,
                           const fs::path& program = BuildFolder() / "karsolde-editor") {
    const fs::path out = file.parent_path() / "report.txt";
    const std::string command = program.string() + " --lang en --playtest " + file.string() + " " + more +
                                " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
}

}  // namespace

TEST(SlowEditorPlaytest, TheCommandReportsTheVerdict) {
    const fs::path folder = ScratchFolder();
    CustomStage mission;
    mission.stage = FirstMission();
    WriteFile(folder / "first.txt", StageFileText(mission));
    mission.stage = AllRoad();
    WriteFile(folder / "road.txt", StageFileText(mission));

    const Command won = RunPlaytestCommand(folder / "first.txt", "--seeds 2");
    EXPECT_EQ(won.exitCode, 0) << won.output;
    EXPECT_EQ(won.output.rfind("winnable: the planner won 2 of 2 seeds\n", 0), 0u) << won.output;
    EXPECT_NE(won.output.find("seed 2: won"), std::string::npos) << won.output;

    const Command lost = RunPlaytestCommand(folder / "road.txt", "--seeds 1");
    EXPECT_EQ(lost.exitCode, 1) << lost.output;
    EXPECT_EQ(lost.output.rfind("unwinnable: no cell to place a unit on\n", 0), 0u) << lost.output;

    WriteFile(folder / "bad.txt", "not a mission\n");
    EXPECT_EQ(RunPlaytestCommand(folder / "bad.txt", "").exitCode, 2);
    EXPECT_EQ(RunPlaytestCommand(folder / "first.txt", "--seeds 0").exitCode, 2);
}

// An installed editor (the Debian package's, Windows' zip) has no catalogue
// beside itself: the one in the data folder names the units in English.
TEST(SlowEditorPlaytest, TheReportIsInTheLanguageOfTheDataFoldersCatalogue) {
    const fs::path folder = ScratchFolder();
    CustomStage mission;
    mission.stage = FirstMission();
    WriteFile(folder / "first.txt", StageFileText(mission));
    fs::create_directories(folder / "program");
    fs::copy_file(BuildFolder() / "karsolde-editor", folder / "program" / "karsolde-editor");
    const fs::path data = folder / "data";
    fs::create_directories(data / "bmp");
    fs::create_directories(data / "locale" / "en" / "LC_MESSAGES");
    fs::copy_file(BuildFolder() / "locale" / "en" / "LC_MESSAGES" / "karsolde.mo",
                  data / "locale" / "en" / "LC_MESSAGES" / "karsolde.mo");

    const Command run = RunPlaytestCommand(folder / "first.txt", "--seeds 1 --data " + data.string(),
                                           folder / "program" / "karsolde-editor");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(" Dortmund at "), std::string::npos) << run.output;
}
