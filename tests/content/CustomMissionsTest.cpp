// The missions folder: which files are read, in what order, how many, and
// what a broken one costs (nothing but its place in the list).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "content/CustomMissions.h"
#include "content/MissionTable.h"
#include "tests/support/Files.h"

using namespace testsupport;

namespace {

// Mission 4 as a file, with the rank and the titles given.
std::string MissionText(int rank, const std::string& titleJa = "",
                        const std::string& titleEn = "") {
    // Starts from a built-in mission and lets the program write the text, so the file follows the
    // format when it changes.
    CustomStage custom;
    // The table is a temporary that ends with this statement, so the stage has to be copied out of
    // it here.
    custom.stage = GetMission(BuildMissionTable(), 4);
    custom.stage.requiredRank = rank;
    custom.titleJa = titleJa;
    custom.titleEn = titleEn;
    return StageFileText(custom);
}

std::vector<std::string> FileNames(const std::vector<CustomMission>& missions) {
    std::vector<std::string> names;
    for (const CustomMission& m : missions) names.push_back(m.fileName);
    return names;
}

TEST(CustomMissions, OnlyGoodStageFilesAreReadInTheOrderOfTheirNames) {
    const fs::path folder = ScratchFolder() / "missions";
    // Also creates the missions folder itself, which the writes below need.
    fs::create_directories(folder / "d.stage");  // a folder
    // Written before b.stage, so the order of creation differs from the expected order.
    WriteFile(folder / "c.stage", MissionText(5));
    WriteFile(folder / "b.stage", MissionText(1));
    WriteFile(folder / "a.stage", "karsolde-stage 1\nwave type=5 level=1 count=100000\n");
    WriteFile(folder / "notes.txt", MissionText(1));
    // Its content is good, so only the name, with nothing before the ending, can keep it out.
    WriteFile(folder / ".stage", MissionText(1));
    // Opening a pipe for reading normally blocks until a writer comes, so a reader that doesn't
    // check the file type first would hang here.
    ASSERT_EQ(mkfifo((folder / "e.stage").c_str(), 0600), 0);

    const std::vector<CustomMission> missions = ReadCustomMissions(folder);
    EXPECT_EQ(FileNames(missions), (std::vector<std::string>{"b.stage", "c.stage"}));
    // A mission is offered once the rank reaches its required one: rank 1 gives b, rank 5 gives
    // both, rank 0 none.
    EXPECT_EQ(FileNames(OfferedCustomMissions(missions, 1)), std::vector<std::string>{"b.stage"});
    EXPECT_EQ(FileNames(OfferedCustomMissions(missions, 5)).size(), 2u);
    EXPECT_TRUE(OfferedCustomMissions(missions, 0).empty());
}

TEST(CustomMissions, NoFolderIsNoMissionsAndAFullOneIsReadUpToTheCap) {
    EXPECT_TRUE(ReadCustomMissions(ScratchFolder() / "none").empty());
    EXPECT_TRUE(ReadCustomMissions("").empty());

    const fs::path folder = ScratchFolder() / "missions";
    fs::create_directories(folder);
    const std::string text = MissionText(1);
    for (int i = 0; i < 55; ++i) {
        char name[16];
        // Zero padding makes the order of names match the numbers; of m000 to m054, the first 50
        // end at m049.
        std::snprintf(name, sizeof name, "m%03d.stage", i);
        WriteFile(folder / name, text);
    }
    const std::vector<CustomMission> missions = ReadCustomMissions(folder);
    // Asserted because front and back need a list that isn't empty.
    ASSERT_EQ(missions.size(), kMostCustomMissions);
    EXPECT_EQ(missions.front().fileName, "m000.stage");
    EXPECT_EQ(missions.back().fileName, "m049.stage");
}

TEST(CustomMissions, TheTitleFallsBackToTheOtherLanguageTheNameAndTheFileName) {
    struct Case {
        std::string titleJa, titleEn, name, expected;
    };
    // Each row empties one more source, which shows the order: Japanese title, English title,
    // stage name, then the file name without its ending.
    const Case cases[] = {{"峠", "Pass", "名", "峠"},
                          {"", "Pass", "名", "Pass"},
                          {"", "", "名", "名"},
                          {"", "", "", "night-watch"}};
    for (const Case& c : cases) {
        CustomMission mission;
        mission.stage.titleJa = c.titleJa;
        mission.stage.titleEn = c.titleEn;
        mission.stage.stage.name = c.name;
        mission.fileName = "night-watch.stage";
        EXPECT_EQ(CustomMissionTitle(mission), c.expected);
    }
}

}  // namespace
