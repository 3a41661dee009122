// Mission files through the real programs: every built-in stage printed by
// karsolde-content, read back field for field, and played by karsolde-sim
// from the file to the same event stream as from the table; broken files
// refused by karsolde-sim with the place named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "StageFields.h"
#include "content/StageFile.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"

using namespace testsupport;

namespace {

// The exit code stays -1 unless the command ended normally, so a crash can't be taken for a tool's
// own exit code.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs build/TOOL ARGS with its output in `folder`.
ToolRun RunTool(const std::string& tool, const std::string& args, const fs::path& folder) {
    const fs::path program = BuildFolder() / tool;
    EXPECT_TRUE(fs::exists(program)) << "build " << tool << " first";
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    const std::string command =
        "'" + program.string() + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status, not the exit code: on Linux an exit code of 2 arrives as
    // 512.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// A battle that runs a while: strong types placed on ground next to the
// road, every wave called early, a seed of its own.
std::string Battle(const std::string& stageLine, const Stage& stage) {
    // Only the first line depends on where the stage comes from. Everything after it is computed
    // from `stage`, so two scripts for one stage give the same orders and any difference in the
    // output comes from the stage that was loaded.
    std::string script = stageLine + "\nrank 10\nsortie 30 31 45\nseed 12345\nticks 60000\n";
    int placed = 0;
    // Tries rows 1, 3 .. 13 and columns 1, 4 .. 13, which leaves out the map edge, and stops in
    // both loops at six units. Types 30 and 45 take turns.
    for (int row = 1; row < kMapSize - 1 && placed < 6; row += 2)
        for (int col = 1; col < kMapSize - 1 && placed < 6; col += 3)
            if (stage.map[static_cast<size_t>(row * kMapSize + col)] == kGroundCell) {
                script += "at 0 place " + std::to_string(placed % 2 == 0 ? 30 : 45) + " " +
                          std::to_string(col) + " " + std::to_string(row) + "\n";
                ++placed;
            }
    // Calls waves at ticks 200, 600, 1000 and 1400.
    for (int k = 0; k < 4; ++k) script += "at " + std::to_string(200 + 400 * k) + " next\n";
    return script;
}

TEST(SlowStageFileTools, EveryBuiltInStagePrintsReadsBackAndPlaysTheSame) {
    const fs::path folder = ScratchFolder();
    for (const auto& [what, stage] : BuiltInStages()) {
        SCOPED_TRACE(what);
        const ToolRun printed = RunTool("karsolde-content", "stage " + what, folder);
        ASSERT_EQ(printed.exitCode, 0) << printed.err;
        // Drops the blank from the stage's name: "mission 12" is saved as mission12.stage.
        const fs::path file =
            folder / (what.substr(0, what.find(' ')) + what.substr(what.find(' ') + 1) + ".stage");
        WriteFile(file, printed.out);
        // Checked before any battle, so a fault in printing or reading shows up as a named field
        // and not just as two differing event streams.
        const StageFileRead read = ReadStageFileAt(file.string());
        ASSERT_TRUE(read.ok) << read.error;
        ExpectSameStage(read.stage.stage, stage, what);

        WriteFile(folder / "table.txt", Battle("stage " + what, stage));
        WriteFile(folder / "file.txt", Battle("stage file " + file.string(), stage));
        const ToolRun fromTable =
            RunTool("karsolde-sim", "'" + (folder / "table.txt").string() + "'", folder);
        const ToolRun fromFile =
            RunTool("karsolde-sim", "'" + (folder / "file.txt").string() + "'", folder);
        EXPECT_EQ(fromTable.exitCode, 0) << fromTable.err;
        EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
        // Two empty or very short outputs would also be equal, so the comparison below needs a
        // battle in which something happened.
        EXPECT_GT(fromTable.out.size(), 1000u) << "a battle with events";
        EXPECT_EQ(fromFile.out, fromTable.out);
    }
}

TEST(SlowStageFileTools, BrokenFilesAreRefusedByTheSimulatorWithThePlace) {
    const fs::path folder = ScratchFolder();
    const std::string good = RunTool("karsolde-content", "stage mission 4", folder).out;
    // Stops early if the tool failed or mission 4 changed, since the cases below edit this very
    // line.
    ASSERT_NE(good.find("wave type=5 level=2 count=10\n"), std::string::npos);
    // Starts from a fresh copy of the good text on each call, so changes don't add up from case to
    // case.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    std::string manyWaves = good;
    for (int i = 0; i < 40; ++i) manyWaves += "wave type=5 level=2 count=10\n";  // 45 in all
    struct Case {
        std::string name, text, error;  // text empty: made below
    };
    // Line numbers are written out and rest on the printed layout: name on 3, music on 6, tile set
    // on 7, map rows on 8 to 22, the entry on 23, facilities on 24 and 25, waves on 26 to 30. An
    // appended line is therefore 31, and the 41st wave is on 26 + 40 = 66. A change to that layout
    // shifts them all.
    const std::vector<Case> cases = {
        {"count", replaced("count=10\n", "count=1000000\n"),
         "line 26: waves[0].count: 1000000 is more than 100"},
        {"unit type", replaced("type=5 ", "type=77 "),
         "line 26: waves[0].type: 77 is more than 59"},
        {"tile set", replaced("tileset 2", "tileset 0"), "line 7: tileset: 0 is less than 1"},
        {"music", replaced("music battle1.ogg", "music title.ogg"),
         "line 6: music: 'title.ogg' is not one of battle1.ogg, battle2.ogg, battle3.ogg"},
        {"map size", replaced("map ...............\n", "map ................\n"),
         "line 8: map[0]: 16 characters, expected 15"},
        {"no road", replaced("map ==============.", "map ======.=======."),
         "line 23: entries[0]: no road from 0,7 to any facility"},
        {"too many waves", manyWaves, "line 66: waves[40]: more than 40 waves"},
        {"NUL", replaced("name 周辺警備", std::string("name \0", 6)), "line 3: a NUL byte"},
        {"UTF-8", replaced("name 周辺警備", "name \xff\xfe"), "line 3: not UTF-8 text"},
        {"nesting", good + std::string(800, '{') + "\n",
         "line 31: '" + std::string(800, '{') + "' is not a field of a mission file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "broken.stage";
        WriteFile(file, c.text);
        WriteFile(folder / "script.txt", "stage file " + file.string() + "\n");
        const ToolRun run =
            RunTool("karsolde-sim", "'" + (folder / "script.txt").string() + "'", folder);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, (folder / "script.txt").string() + ":1: mission file " + file.string() +
                               ": " + c.error + "\n");
    }

    // A gigabyte (sparse), a named pipe nobody writes and a folder: refused at once.
    const fs::path huge = folder / "huge.stage";
    WriteFile(huge, good);
    // Grows the good file to 2^30 bytes. Its beginning is still a valid mission, so the size is
    // the only reason to refuse it.
    fs::resize_file(huge, 1ull << 30);
    const fs::path pipe = folder / "pipe.stage";
    // Opening a pipe for reading normally waits for a writer, so a reader that didn't look at the
    // kind of file would hang the test here. mkfifo fails if the name exists, so the folder must
    // not hold a pipe from an earlier run.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        fs::path file;
        std::string error;
    } places[] = {{huge, "the file is longer than 65536 bytes"},
                  {pipe, "not a readable regular file"},
                  {folder, "not a readable regular file"}};
    for (const auto& p : places) {
        WriteFile(folder / "script.txt", "stage file " + p.file.string() + "\n");
        const ToolRun run =
            RunTool("karsolde-sim", "'" + (folder / "script.txt").string() + "'", folder);
        EXPECT_EQ(run.exitCode, 2);
        // None of these messages has a line number, because the refusal concerns the file as a
        // whole and not its text.
        EXPECT_EQ(run.err, (folder / "script.txt").string() + ":1: mission file " +
                               p.file.string() + ": " + p.error + "\n");
    }
}

}  // namespace
