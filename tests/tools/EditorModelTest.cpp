// The mission editor's model: edits as the file records them, a brush stroke
// as one undo step, edits that change nothing as none, and opening and
// saving that never lose the document or the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/MissionTable.h"
#include "content/StageFile.h"
#include "tests/support/Files.h"
#include "tools/editor/EditorModel.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// The map lines of a stage's file.
std::string MapLines(const EditorModel& model) {
    std::string lines;
    const std::string text = StageFileText(model.Document());
    size_t at = 0;
    while ((at = text.find("\nmap ", at)) != std::string::npos) {
        lines += text.substr(at + 5, kMapSize) + "\n";
        at += 5;
    }
    return lines;
}

bool Has(const EditorModel& model, const std::string& line) {
    return StageFileText(model.Document()).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST(EditorModel, EditsLandInTheFileAsMade) {
    EditorModel model;
    model.BeginStroke();
    for (int col = 0; col < kMapSize; ++col) model.ApplyTool(MapTool::Road, col, 7);
    model.EndStroke();
    model.ApplyTool(MapTool::Entry, 0, 7);
    model.SetFacilityLook(2);
    model.SetFacilityHp(35);
    model.ApplyTool(MapTool::Facility, 14, 7);
    model.SetTileset(4);
    model.SetReward(250);
    model.SetRank(2);
    model.SetMusic(2);
    model.SetName("Pass");
    model.SetTitle("", "The Pass");
    const int first = model.AddWave(-1);
    model.SetWaveType(first, 7);
    model.SetWaveLevel(first, 3);
    model.SetWaveCount(first, 12);
    const int second = model.AddWave(first);  // a copy of the first
    model.SetWaveCount(second, 4);
    model.ToggleWaveEntry(second, 0, 7);

    const std::string expected =
        "karsolde-stage 1\n"
        "# A Karsolde mission file: its fields are told in the README, \"Mission files\".\n"
        "name Pass\n"
        "title.en The Pass\n"
        "rank 2\n"
        "reward 250\n"
        "music battle3.ogg\n"
        "tileset 4\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ===============\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "map ...............\n"
        "entry 0,7\n"
        "facility 14,7 hp=35 look=2\n"
        "wave type=7 level=3 count=12\n"
        "wave type=7 level=3 count=4 entry=0,7\n";
    EXPECT_EQ(StageFileText(model.Document()), expected);
    EXPECT_TRUE(model.Warnings().empty());
}

TEST(EditorModel, AStrokeIsOneStepAndUndoRedoWalkTheSteps) {
    EditorModel model;
    const std::string blank = MapLines(model);
    model.BeginStroke();
    for (int row = 0; row < 5; ++row) model.ApplyTool(MapTool::Road, 3, row);
    model.EndStroke();
    const std::string painted = MapLines(model);
    model.ApplyTool(MapTool::Entry, 3, 0);
    ASSERT_TRUE(Has(model, "entry 3,0"));

    ASSERT_TRUE(model.Undo());
    EXPECT_FALSE(Has(model, "entry 3,0"));
    EXPECT_EQ(MapLines(model), painted);
    ASSERT_TRUE(model.Undo());  // the whole stroke at once
    EXPECT_EQ(MapLines(model), blank);
    EXPECT_FALSE(model.Undo());
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(MapLines(model), painted);
    ASSERT_TRUE(model.Redo());
    EXPECT_TRUE(Has(model, "entry 3,0"));
    EXPECT_FALSE(model.Redo());

    // A new edit after an undo forgets what could have been redone.
    model.Undo();
    model.SetReward(10);
    EXPECT_FALSE(model.CanRedo());
}

TEST(EditorModel, AnEditThatChangesNothingIsNoStep) {
    EditorModel model;
    model.ApplyTool(MapTool::Ground, 5, 5);  // ground already
    model.SetTileset(1);
    model.RemoveWave(0);     // there is none
    model.SetWaveCount(3, 9);
    model.ApplyTool(MapTool::Road, 15, 0);  // off the map
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.Modified());
}

TEST(EditorModel, PlacingHoldsToTheFileLimits) {
    EditorModel model;
    for (int col = 0; col < 6; ++col) model.ApplyTool(MapTool::Facility, col, 0);
    EXPECT_EQ(model.Map().facilities.size(), static_cast<size_t>(kMaxFacilities));
    // A facility stands on road, and a second click on it takes it away.
    EXPECT_EQ(model.Map().map[0], kRoadCell);
    model.ApplyTool(MapTool::Facility, 0, 0);
    EXPECT_EQ(model.Map().facilities.size(), static_cast<size_t>(kMaxFacilities - 1));
    for (int i = 0; i < kMostStageWaves + 3; ++i) model.AddWave(-1);
    EXPECT_EQ(model.Map().waves.size(), static_cast<size_t>(kMostStageWaves));
    model.SetWaveCount(0, 100000);
    model.SetWaveLevel(0, 0);
    EXPECT_EQ(model.Map().waves[0].count, kMostWaveCount);
    EXPECT_EQ(model.Map().waves[0].level, 1);
    // A name too long is cut between characters, never inside one.
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "峠";
    model.SetName(longName);
    EXPECT_EQ(model.Map().name.size(), kMostStageNameBytes / 3 * 3);
    // Whatever was made reads back as it was written, a draft with no entry
    // as well.
    const StageFileRead read = ReadStageDraft(StageFileText(model.Document()));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(StageFileText(read.stage), StageFileText(model.Document()));
}

TEST(EditorModel, ErasingAnEntryTakesItOutOfTheWavesToo) {
    EditorModel model;
    model.ApplyTool(MapTool::Entry, 2, 2);
    model.ToggleWaveEntry(model.AddWave(-1), 2, 2);
    model.ApplyTool(MapTool::Erase, 2, 2);
    EXPECT_TRUE(model.Map().entrances.empty());
    EXPECT_TRUE(model.Map().waves[0].entrances.empty());
}

TEST(EditorModel, SavingAndOpeningNeverLoseTheDocumentOrTheFile) {
    const fs::path folder = ScratchFolder();
    const fs::path file = folder / "pass.txt";
    EditorModel model;
    model.SetReward(70);
    std::string error;
    ASSERT_TRUE(model.Save(file.string(), error)) << error;
    EXPECT_FALSE(model.Modified());
    EXPECT_EQ(ReadFile(file), StageFileText(model.Document()));

    // A folder that is not there: the save fails and says so.
    model.SetReward(80);
    EXPECT_FALSE(model.Save((folder / "none" / "pass.txt").string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(model.Modified());

    // A damaged file is refused, and the document stays as it was.
    WriteFile(folder / "bad.txt", "karsolde-stage 1\nreward lots\n");
    error.clear();
    EXPECT_FALSE(model.Open((folder / "bad.txt").string(), error));
    EXPECT_NE(error.find("reward"), std::string::npos) << error;
    EXPECT_TRUE(Has(model, "reward 80"));
    EXPECT_TRUE(model.CanUndo());

    // Opening the saved file brings it back, with nothing to undo: a draft
    // the game would not play (it has no entry yet) opens in the editor.
    ASSERT_FALSE(ReadStageFileAt(file.string()).ok);
    ASSERT_TRUE(model.Open(file.string(), error)) << error;
    EXPECT_TRUE(Has(model, "reward 70"));
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.Modified());
}

TEST(EditorModel, ABuiltInMissionOpensUnchanged) {
    CustomStage mission;
    mission.stage = GetMission(BuildMissionTable(), 4);
    const EditorModel model(mission);
    EXPECT_EQ(StageFileText(model.Document()), StageFileText(mission));
    EXPECT_FALSE(model.Modified());
}
