// karsolde-sim: event streams worked out by hand from the rules (scripts and
// streams in sim/), malformed scripts, the stage, seed and stock settings, and
// the game's own battle, played through its real loop on the headless
// backend, agreeing with the tool on who wins the same placement.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "content/MissionTable.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"
#include "ui/ClickLatch.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const fs::path kStreams = fs::path(KARSOLDE_SOURCE_DIR) / "tests" / "tools" / "sim";

// One finished run of the tool. The exit code stays -1 unless the shell exited normally, so a
// crash there cannot pass for one of the codes the tests expect.
struct SimRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

fs::path Sim() { return BuildFolder() / "karsolde-sim"; }

// Splits at line feeds and drops them. A final line feed adds no empty last line, and empty text
// gives an empty list, which is how the tests recognise a run that printed nothing.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value of "key": in a JSON line as its raw text ("won" with the quotes).
std::string Field(const std::string& line, const std::string& key) {
    // With both quotes and the colon in the tag, a key that merely ends in the same letters does
    // not match, nor does a string value equal to the key.
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    // A missing key gives empty text, which differs from the values the tests compare with, so the
    // check fails instead of throwing.
    if (at == std::string::npos) return "";
    const size_t begin = at + tag.size();
    size_t end = begin;
    // An array holds commas of its own, so it is cut after its closing bracket:
    // "facilities":[20,20,20,20] gives [20,20,20,20]. Other values end before the next comma or
    // brace, so a string value must contain neither.
    if (line[begin] == '[') end = line.find(']', begin) + 1;
    else end = line.find_first_of(",}", begin);
    return line.substr(begin, end - begin);
}

class SlowSimToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = ScratchFolder();
        ASSERT_TRUE(fs::exists(Sim())) << "build karsolde-sim first";
    }

    // The folder `name` in the test's scratch folder.
    fs::path Scratch(const std::string& name) const {
        fs::create_directories(folder_ / name);
        return folder_ / name;
    }

    // Runs the tool; its output goes to the scratch folder `name`.
    SimRun RunSimFile(const fs::path& script, const std::string& name) const {
        const fs::path out = Scratch(name) / "out.txt";
        const fs::path err = Scratch(name) / "err.txt";
        const std::string command = "'" + Sim().string() + "' '" + script.string() + "' > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        SimRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.lines = Lines(ReadFile(out));
        run.errors = ReadFile(err);
        return run;
    }

    SimRun RunSimText(const std::string& name, const std::string& text) const {
        const fs::path script = Scratch(name) / "script.txt";
        std::ofstream(script, std::ios::binary) << text;
        return RunSimFile(script, name);
    }

private:
    fs::path folder_;
};

// --- streams worked out by hand -----------------------------------------

TEST_F(SlowSimToolTest, StreamsMatchTheOnesWorkedOutByHand) {
    // Each script's comments show how its stream follows from the rules.
    for (const char* name : {"panel-rules", "lone-kill", "mark", "reroute", "blast", "speed"}) {
        SCOPED_TRACE(name);
        const SimRun run = RunSimFile(kStreams / (std::string(name) + ".txt"), name);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::vector<std::string> expected =
            Lines(ReadFile(kStreams / (std::string(name) + ".jsonl")));
        ASSERT_FALSE(expected.empty());
        for (size_t i = 0; i < std::max(expected.size(), run.lines.size()); ++i) {
            EXPECT_EQ(i < run.lines.size() ? run.lines[i] : "(missing)",
                      i < expected.size() ? expected[i] : "(none)")
                << "line " << i + 1;
        }
    }
}

// --- malformed scripts ------------------------------------------------------

struct MalformedCase {
    const char* what;
    std::string text;
    // Counted from 1 as the tool reports it; 0 stands for a fault of the script as a whole, such
    // as having no stage.
    int line;
};

TEST_F(SlowSimToolTest, AMalformedLineStopsWithItsNumberAndExitCode2) {
    const std::string head = "# a battle\nstage mission 0\n\n";  // lines 1..3
    const std::vector<MalformedCase> cases = {
        {"unknown command", head + "sortie 0\nplace 0 3 3\n", 5},
        {"stage kind", "stage town 1\n", 1},
        {"mission past 36", "stage mission 37\n", 1},
        {"exam past 9", "stage exam 10\n", 1},
        {"stage without number", "stage exam\n", 1},
        {"rank past 10", head + "rank 11\n", 4},
        {"rank not a number", head + "rank two\n", 4},
        {"nine sortie types", head + "sortie 0 1 2 3 4 5 6 7 8\n", 4},
        {"sortie type 60", head + "sortie 0 60\n", 4},
        {"own without count", head + "own 3\n", 4},
        {"own negative", head + "own 3 -1\n", 4},
        {"seed negative", head + "seed -1\n", 4},
        {"seed past 32 bits", head + "seed 4294967296\n", 4},
        {"ticks with a unit", head + "ticks 100ms\n", 4},
        {"setting after an at", head + "at 0 next\nseed 5\n", 5},
        {"ticks going back", head + "at 5 next\nat 5 speed 1\nat 4 next\n", 6},
        {"at without tick", head + "at next\n", 4},
        {"negative tick", head + "at -1 next\n", 4},
        {"unknown action", head + "at 0 sell 3 3\n", 4},
        {"place off the field", head + "at 0 place 0 15 3\n", 4},
        {"place without row", head + "at 0 place 0 3\n", 4},
        {"upgrade extra word", head + "at 0 upgrade 3 3 3\n", 4},
        {"speed 4", head + "at 0 speed 4\n", 4},
        {"mark outside the window", head + "at 0 mark 640 10\n", 4},
        {"next with argument", head + "at 0 next 2\n", 4},
        {"comment does not hide the fault", head + "at 0 recall 3 # 3\n", 4},
        {"no stage at all", "sortie 0\n", 0},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SimRun run = RunSimText("malformed", c.text);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("script.txt:" + std::to_string(c.line) + ":"), std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.lines.empty()) << "nothing is played";
    }
}

TEST_F(SlowSimToolTest, AScriptThatCannotBeReadExits2) {
    const fs::path folder = Scratch("unreadable");
    for (const fs::path& script : {folder / "no-such-script.txt", folder}) {
        SCOPED_TRACE(script);
        const SimRun run = RunSimFile(script, "unreadable-run");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("cannot read " + script.string()), std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.lines.empty());
    }
}

TEST_F(SlowSimToolTest, LostOutputExits1WithAMessage) {
    const fs::path err = Scratch("full") / "err.txt";
    const std::string command = "'" + Sim().string() + "' '" + (kStreams / "blast.txt").string() +
                                "' > /dev/full 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(ReadFile(err).find("karsolde-sim: the output could not be written"), std::string::npos);
}

TEST_F(SlowSimToolTest, CommentsBlankLinesAndSpacingAreAccepted) {
    const SimRun run = RunSimText("spacing",
                                  "  # header\r\n\r\n\tstage   exam 0  # the first exam\r\n"
                                  "ticks 0\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0],
              "{\"ms\":0,\"tick\":0,\"result\":\"unfinished\",\"resources\":60,"
              "\"facilities\":[20,20,20,20],\"enemies\":0}");
}

// --- settings -------------------------------------------------------------------

// The generator as the game defines it, for the expected draws.
int FirstDraw(uint32_t seed) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. Seed 1 gives
    // 1103527590, whose upper half is 16838: even, so row 1. Seed 3 gives 17747 after the
    // remainder: odd, so row 13.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed / 65536u) % 32768u);
}

TEST_F(SlowSimToolTest, TheSeedChoosesTheEntryLikeTheGame) {
    // Mission 16 has two entries, (0, 1) and (0, 13); the first draw of the
    // battle picks one for wave 0.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 4294967295u}) {
        SCOPED_TRACE(seed);
        const SimRun run = RunSimText(
            "seed", "stage mission 16\nseed " + std::to_string(seed) + "\nticks 2\nat 0 next\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_GE(run.lines.size(), 2u);
        EXPECT_EQ(Field(run.lines[0], "event"), "\"launch\"");
        EXPECT_EQ(Field(run.lines[0], "row"), FirstDraw(seed) % 2 == 0 ? "1" : "13");
    }
    // Without a seed line the seed is 1.
    const SimRun unseeded = RunSimText("seed", "stage mission 16\nticks 2\nat 0 next\n");
    ASSERT_FALSE(unseeded.lines.empty());
    EXPECT_EQ(Field(unseeded.lines[0], "row"), FirstDraw(1) % 2 == 0 ? "1" : "13");
}

TEST_F(SlowSimToolTest, RankSortieAndStockSetTheStartingPosition) {
    // Rank 3: 60 + 120 = 180 resources; 18 units of cost 10 could be paid,
    // but the stock of type 1 is 2 and type 0 keeps the sortie default of 99.
    std::string text = "stage mission 0\nrank 3\nsortie 1 0\nown 1 2\nticks 1\n";
    for (int col = 0; col < 9; ++col) text += "at 0 place 1 " + std::to_string(col) + " 11\n";
    for (int col = 0; col < 9; ++col) text += "at 0 place 0 " + std::to_string(col) + " 14\n";
    const SimRun run = RunSimText("stock", text);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int type1 = 0, type0 = 0;
    for (const std::string& line : run.lines) {
        if (Field(line, "event") != "\"place\"") continue;
        (Field(line, "type") == "1" ? type1 : type0) += 1;
    }
    EXPECT_EQ(type1, 2);
    EXPECT_EQ(type0, 9);
    EXPECT_EQ(Field(run.lines.back(), "resources"), std::to_string(180 - 110));
}

// --- the game and the tool agree ------------------------------------------------

// A placement on mission 0: `count` Bellonas (type 7, long-range bombs) on the
// ground cells nearest the entry (0, 12), then the next-wave button.
const std::vector<std::pair<int, int>> kCellsNearEntry = {
    {0, 11}, {0, 13}, {1, 11}, {1, 13}, {1, 10}, {2, 11}, {3, 12}, {1, 9}, {2, 14}, {3, 11},
    {1, 8},  {3, 14}, {4, 11}, {0, 6},  {1, 7},  {3, 9},  {4, 14}, {5, 11}, {5, 13}, {0, 5},
    {2, 7},  {4, 9},  {6, 11}, {7, 12}, {0, 4},  {4, 8},  {5, 9},  {6, 14}, {7, 11}, {8, 12}};

// Places the first `count` cells of the table, so `count` must not exceed its 30 entries.
// Everything happens at tick 0, with the wave called after the last placement, in the same order
// as the clicks in PlayInTheGame.
std::string SimScriptFor(int rank, int count) {
    std::string text = "stage mission 0\nrank " + std::to_string(rank) + "\nsortie 7\n";
    for (int i = 0; i < count; ++i) {
        text += "at 0 place 7 " + std::to_string(kCellsNearEntry[i].first) + " " +
                std::to_string(kCellsNearEntry[i].second) + "\n";
    }
    return text + "at 0 next\n";
}

struct GameOutcome {
    int step = 0;    // officeStep as the battle leaves it
    int placed = 0;  // units on the field at the end
};

// The same placement clicked into the game's battle, played to its end through
// its own loop on the headless backend.
GameOutcome PlayInTheGame(int rank, int count) {
    // The fields set below must match what SimScriptFor asks of the tool: the same rank, type 7 as
    // the sole sortie type, and the stock of 99 the tool assumes without an "own" line.
    GameState state = NewGameState();
    state.rank = rank;
    state.baseResources = 60;
    state.sortie[0] = 7;
    for (int i = 1; i < kSortieSlots; ++i) state.sortie[i] = -1;
    state.unitStock[7] = 99;

    std::string script = "click 500 111\n";  // production slot 0
    for (int i = 0; i < count; ++i) {
        // Cells are 32 pixels wide and high, and adding 16 aims at the middle: cell (0, 11) is
        // clicked at (16, 368).
        script += "click " + std::to_string(32 * kCellsNearEntry[i].first + 16) + " " +
                  std::to_string(32 * kCellsNearEntry[i].second + 16) + "\n";
    }
    script += "click 560 52\n";  // 次ウェーブへ
    HeadlessBackend& backend = StartHeadlessPlatform(script);
    // The battle goes on after the last scripted click, so the backend has to keep its window open
    // then; the frame hook takes over the mouse from there.
    backend.SetKeepOpenAtScriptEnd(true);
    // The latches are globals and this function runs twice in one process, so they are reset to
    // keep a button state from the previous battle out of this one.
    clickLatch = kLatchUp;
    rightClickLatch = kLatchUp;
    // Afterwards the player keeps clicking an empty spot of the panel, which
    // marks nothing and ends the result screen at once.
    backend.SetFrameHook([](HeadlessBackend& b) {
        if (!b.ScriptFinished()) return;
        // Pressing on even frames and releasing on odd ones makes a fresh click every two frames;
        // a button held down would not give repeated clicks.
        const bool down = b.FramesPresented() % 2 == 0;
        b.SetMouse(600, 300, down ? MOUSE_LEFT : 0);
        if (b.FramesPresented() > 200000) b.CloseWindow();  // a stuck battle
    });

    // The tool's script has no seed line and so uses seed 1. Seeding before the battle is built
    // gives both sides the same start of the random sequence.
    SeedRandom(1);
    auto battle = std::make_unique<Battle>(state, GetMission(BuildMissionTable(), 0));
    const GameState after = battle->run();
    // The roster belongs to the battle, so the units are counted before it is destroyed. The
    // battle in turn goes before the platform it ran on is stopped.
    const GameOutcome outcome{after.officeStep, CountPlaced(battle->sim.roster, 7)};
    battle.reset();
    StopHeadlessPlatform();
    EXPECT_EQ(after.guildStep, after.officeStep);
    return outcome;
}

// What the Guide tells a newcomer before the first exam holds: the five
// Brailas and five Dortmunds a new game owns win it when six of them stand
// on the ground between two stretches of road (row 3 of its winding road)
// and the kill resources go into upgrades as they come; without the
// upgrades, or along a single stretch (the top row), they lose it.
TEST_F(SlowSimToolTest, TheNewcomerTipsWinTheFirstExam) {
    struct Case {
        int row;  // of the six units, at columns 0.. or 2, 4, .. 12
        bool upgrades;
        const char* result;
    };
    const Case cases[] = {{3, true, "\"won\""}, {3, false, "\"lost\""}, {0, true, "\"lost\""}};
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("row " + std::to_string(c.row) + (c.upgrades ? ", upgrading" : "") + ", seed " +
                         std::to_string(seed));
            std::string script = "stage exam 0\nrank 0\nsortie 0 1\nown 0 5\nown 1 5\nseed " +
                                 std::to_string(seed) + "\n";
            std::vector<std::string> cells;
            for (int i = 0; i < 6; ++i) {
                const int column = c.row == 0 ? i : 2 + 2 * i;
                cells.push_back(std::to_string(column) + " " + std::to_string(c.row));
                script += "at 0 place " + std::to_string(i % 2) + " " + cells.back() + "\n";
            }
            script += "at 0 next\n";
            for (int tick = 400; c.upgrades && tick <= 6000; tick += 400) {
                for (const std::string& cell : cells) script += "at " + std::to_string(tick) + " upgrade " + cell + "\n";
            }
            const SimRun run = RunSimText("newcomer", script);
            ASSERT_EQ(run.exitCode, 0) << run.errors;
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(Field(run.lines.back(), "result"), c.result);
        }
    }
}

TEST_F(SlowSimToolTest, TheGameAndTheToolAgreeOnWhoWins) {
    struct Case {
        const char* what;
        int rank;
        int count;
        const char* result;
        int step;
    };
    for (const Case& c : {Case{"thirty bomb guns", 10, 30, "\"won\"", kBattleWon},
                          Case{"three bomb guns", 0, 3, "\"lost\"", kBattleLost}}) {
        SCOPED_TRACE(c.what);
        const SimRun run = RunSimText("agree", SimScriptFor(c.rank, c.count));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(Field(run.lines.back(), "result"), c.result);
        int placed = 0;
        for (const std::string& line : run.lines) placed += Field(line, "event") == "\"place\"";
        EXPECT_EQ(placed, c.count);

        const GameOutcome game = PlayInTheGame(c.rank, c.count);
        EXPECT_EQ(game.step, c.step);
        EXPECT_EQ(game.placed, c.count);
    }
}

}  // namespace
