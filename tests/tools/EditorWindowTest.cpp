// The mission editor's window driven by replay scripts, as a player drives
// it with the mouse and keys: a stage painted, placed, given waves and saved
// is the expected file; a test play reaches the real battle and comes back
// to the editor, when left and when the battle ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/PanelLayout.h"
#include "content/StageFile.h"
#include "core/Watch.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/Files.h"
#include "tests/support/ReplayLines.h"
#include "tools/editor/EditorLayout.h"
#include "tools/editor/EditorWindow.h"

namespace fs = std::filesystem;
namespace L = editor_layout;
using namespace testsupport;

namespace {

struct EditorRun {
    int result = -1;
    long long battleFrames = 0;  // frames presented while a battle was on
    long long framesAfterBattle = 0;
    int frameWidth = 0;
};

// Runs the editor on `file` with the script, headless.
EditorRun RunEditorScript(const fs::path& file, const std::string& script) {
    ReplayScript parsed;
    int line = 0;
    std::string message;
    EXPECT_TRUE(ParseReplayScript(script, parsed, line, message)) << line << ": " << message;
    auto backend = std::make_unique<HeadlessBackend>(std::move(parsed));
    EditorRun run;
    backend->SetFrameHook([&](HeadlessBackend& b) {
        run.frameWidth = static_cast<int>(b.LastFrame().size() / static_cast<size_t>(FrameHeight()));
        if (gameWatch.battle != nullptr) ++run.battleFrames;
        else if (run.battleFrames > 0) ++run.framesAfterBattle;
    });
    UseBackend(std::move(backend));
    run.result = RunEditor(file.string());
    UseBackend(nullptr);
    return run;
}

std::string Tool(int i) { return Click(L::ToolButton(i)); }
std::string Bar(int i) { return Click(L::BarButton(i)); }
std::string OnCell(int col, int row) { return Click(L::Cell(col, row)); }

// A stroke of the brush along row `row`, from column `from` to `to`.
std::string Stroke(int row, int from, int to) {
    const ScreenPoint start = L::Cell(from, row);
    std::string s = "move " + std::to_string(start.x) + " " + std::to_string(start.y) +
                    "\nframes 1\npress\nframes 1\n";
    for (int col = from + 1; col <= to; ++col) {
        const ScreenPoint p = L::Cell(col, row);
        s += "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1\n";
    }
    return s + "release\nframes 1\n";
}

// A straight road along row 7, an entry at its west end, a facility of
// `hp` at its east end, and one wave of `count` of unit type 0.
std::string MakeStage(int hp, int count) {
    std::string s = "frames 2\n" + Tool(0) + Stroke(7, 0, 14) + Tool(2) + OnCell(0, 7) + Tool(3);
    for (int i = 20; i > hp; i -= 5) s += Click(L::StepMinus(2));
    s += OnCell(14, 7);
    s += Click(L::WaveButton(0));
    for (int i = 10; i < count; ++i) s += Click(L::WaveButton(9));
    for (int i = 10; i > count; --i) s += Click(L::WaveButton(8));
    return s;
}

}  // namespace

TEST(EditorWindow, APaintedStageIsSavedAsExpected) {
    const fs::path file = ScratchFolder() / "made.txt";
    std::string script = MakeStage(20, 12);
    // A second road painted and taken back again.
    script += Stroke(3, 2, 6) + Bar(3);
    // A ground cell painted on the road, undone, redone by key, undone again.
    script += Tool(1) + OnCell(7, 7) + "key Z\nframes 1\nkey Y\nframes 1\nkey Z\nframes 1\n";
    // Tile set 3, reward 30 G, the second song, a name typed.
    script += Click(L::StepPlus(0)) + Click(L::StepPlus(0));
    script += Click(L::FieldPlus(3)) + Click(L::FieldPlus(3)) + Click(L::FieldPlus(3));
    script += Click(L::FieldPlus(5));
    script += Click(L::FieldRow(0).x + 200, L::FieldRow(0).y + 10) + "text Road\nkey Return\nframes 2\n";
    // A Japanese title typed, a character too many taken back; then an
    // English one typed and dropped with Esc.
    script += Click(L::FieldRow(1).x + 200, L::FieldRow(1).y + 10) +
              "text 峠の道X\nframes 1\nkey Backspace\nframes 1\nkey Return\nframes 2\n";
    script += Click(L::FieldRow(2).x + 200, L::FieldRow(2).y + 10) + "text Pass\nframes 1\nkey Esc\nframes 2\n";
    // A title typed is one step of undo: typed and undone, it is gone.
    script += Click(L::FieldRow(2).x + 200, L::FieldRow(2).y + 10) + "text Pass\nframes 1\ntext word\nframes 1\nkey Return\nframes 1\nkey Z\nframes 1\n";
    script += "key S\nframes 2\n";
    const EditorRun run = RunEditorScript(file, script);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.frameWidth, L::kWidth);
    const std::string expected =
        "karsolde-stage 1\n"
        "# A Karsolde mission file: its fields are told in the README, \"Mission files\".\n"
        "name Road\n"
        "title.ja 峠の道\n"
        "rank 0\n"
        "reward 30\n"
        "music battle2.ogg\n"
        "tileset 3\n"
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
        "facility 14,7 hp=20 look=0\n"
        "wave type=0 level=1 count=12\n";
    EXPECT_EQ(ReadFile(file), expected);
    // The game plays what the editor saved.
    EXPECT_TRUE(ReadStageFileAt(file.string()).ok);
}

TEST(EditorWindow, ThePadPaintsAndSaves) {
    const fs::path file = ScratchFolder() / "pad.txt";
    const ScreenPoint start = L::Cell(3, 4);
    // The pointer on cell (3, 4); the D-pad takes it two cells right and
    // one down, A paints road there; an entry (two tools on) put on the
    // cell left of it is undone by X; Back saves.
    const std::string script = "pad-plug\nframes 2\nmove " + std::to_string(start.x) + " " +
                               std::to_string(start.y) +
                               "\nframes 1\npad Right\npad Right\npad Down\nframes 1\npad A\nframes 3\n"
                               "pad RB\npad RB\npad Left\nframes 1\npad A\nframes 3\npad X\nframes 1\n"
                               "pad Back\nframes 2\n";
    const EditorRun run = RunEditorScript(file, script);
    EXPECT_EQ(run.result, 0);
    const StageFileRead read = ReadStageDraftAt(file.string());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.stage.stage.entrances.empty());
    for (int i = 0; i < kMapCells; ++i)
        EXPECT_EQ(read.stage.stage.map[static_cast<size_t>(i)], i == 5 * kMapSize + 5 ? kRoadCell : kGroundCell)
            << "cell " << i % kMapSize << "," << i / kMapSize;
}

TEST(EditorWindow, ChangesAreDroppedOnlyWhenAskedTwice) {
    const fs::path file = ScratchFolder() / "twice.txt";
    // A road painted, N once (kept), saved; a second road, N twice (a new
    // mission), saved: the file is blank again.
    const EditorRun once = RunEditorScript(file, "frames 2\n" + OnCell(1, 1) + "key N\nframes 1\nkey S\nframes 2\n");
    EXPECT_EQ(once.result, 0);
    EXPECT_NE(ReadFile(file).find("map .=............."), std::string::npos) << ReadFile(file);
    RunEditorScript(file, "frames 2\n" + OnCell(2, 2) + "key N\nframes 1\nkey N\nframes 1\nkey S\nframes 2\n");
    EXPECT_EQ(ReadFile(file), StageFileText(NewCustomStage()));
}

TEST(EditorWindow, ClosedWithChangesNotSavedItKeepsThemBesideTheFile) {
    const fs::path folder = ScratchFolder();
    const fs::path file = folder / "m.stage";
    // Saved with one road; a second road painted and the window closed.
    RunEditorScript(file, "frames 2\n" + OnCell(1, 1) + "key S\nframes 2\n");
    const std::string saved = ReadFile(file);
    RunEditorScript(file, "frames 2\n" + OnCell(2, 2) + "frames 2\n");
    EXPECT_EQ(ReadFile(file), saved) << "the saved file is left as it was";
    const std::string kept = ReadFile(folder / "m.stage.unsaved");
    EXPECT_NE(kept.find("map .=............."), std::string::npos) << kept;
    EXPECT_NE(kept.find("map ..=............"), std::string::npos) << kept;
    // Closed with nothing changed, nothing more is written.
    fs::remove(folder / "m.stage.unsaved");
    RunEditorScript(file, "frames 2\n");
    EXPECT_FALSE(fs::exists(folder / "m.stage.unsaved"));
}

TEST(EditorWindow, AnUnsavableFileLeavesTheOldOneWhole) {
    // The file's folder is a file: nothing can be written there.
    const fs::path folder = ScratchFolder();
    WriteFile(folder / "plain", "x");
    const EditorRun run = RunEditorScript(folder / "plain" / "m.txt", MakeStage(20, 10) + "key S\nframes 2\n");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(ReadFile(folder / "plain"), "x");
}

TEST(EditorWindow, ATestPlayReachesTheBattleAndIsLeftBackToTheEditor) {
    const fs::path file = ScratchFolder() / "play.txt";
    std::string script = MakeStage(20, 10) + "key T\nframes 30\n";
    script += Click(Middle(L::LeaveTestPlay())) + "frames 3\n";
    // Back in the editor: a save is taken.
    script += "key S\nframes 2\n";
    const EditorRun run = RunEditorScript(file, script);
    EXPECT_EQ(run.result, 0);
    EXPECT_GT(run.battleFrames, 20);
    EXPECT_GT(run.framesAfterBattle, 2);
    EXPECT_TRUE(fs::exists(file));
}

TEST(SlowEditorWindow, ATestPlayLostComesBackToTheEditor) {
    // No unit is placed: the wave walks the road to the facility of 5 HP.
    const fs::path file = ScratchFolder() / "lost.txt";
    std::string script = MakeStage(5, 10) + "key T\nframes 5\n";
    script += Click(Middle(SpeedButton(3))) + Click(Middle(kNextWaveButton));
    // The battle goes on until it is lost; its result box waits for a click.
    for (int i = 0; i < 40; ++i) script += "frames 100\n" + Click(700, 590);
    script += "key S\nframes 2\n";
    const EditorRun run = RunEditorScript(file, script);
    EXPECT_EQ(run.result, 0);
    EXPECT_GT(run.battleFrames, 100);
    EXPECT_GT(run.framesAfterBattle, 100);
    EXPECT_TRUE(fs::exists(file));
}
