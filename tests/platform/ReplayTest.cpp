// The replay script format and karsolde-replay, run as a separate process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/Files.h"
#include "tests/support/PngReader.h"
#include "tests/support/Tier.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

// Tests replays at two levels: the parser and backend settings are called directly, while
// karsolde-replay is started through the shell and judged by its exit code, standard error and the
// files it leaves. The parser yields settings (seed, language, guide) and a list of steps that
// remember their script line, which lets a later failure name that line. The exit codes expected
// here are 0 for a finished replay, 2 for a script refused before the game starts and 4 for a
// replay that failed while playing. The installed backend is shared by the whole process, so tests
// that replace it finish by installing a plain one.
TEST(ReplayScriptParse, CommandsCommentsAndClickExpansion) {
    // The text mixes in a CRLF ending, a trailing comment and a file name with a space inside and
    // spaces around it; only the inner space may survive.
    const std::string text =
        "# a comment line\r\n"
        "seed 1234567890\n"
        "lang en\n"
        "move 10 -3   # trailing comment\n"
        "press\n"
        "release\n"
        "rpress\n"
        "rrelease\n"
        "frames 0\n"
        "click 5 6\n"
        "rclick 7 8\n"
        "shot  out dir/a b.png  \n"
        "press sortie.owned_3\n"
        "quit\n";
    ReplayScript script;
    int line = 0;
    std::string message;
    ASSERT_TRUE(ParseReplayScript(text, script, line, message)) << line << ": " << message;
    EXPECT_EQ(script.seed, 1234567890);
    EXPECT_EQ(script.language, "en");

    using K = ReplayStep;
    const std::vector<std::pair<ReplayStep::Kind, int>> expected = {
        {K::Move, 4},   {K::Press, 5},   {K::Release, 6},      {K::RightPress, 7},
        {K::RightRelease, 8}, {K::Frames, 9},
        {K::Move, 10},  {K::Frames, 10}, {K::Press, 10},       {K::Frames, 10},
        {K::Release, 10}, {K::Frames, 10},
        {K::Move, 11},  {K::Frames, 11}, {K::RightPress, 11},  {K::Frames, 11},
        {K::RightRelease, 11}, {K::Frames, 11},
        {K::Shot, 12},
        {K::MoveToButton, 13}, {K::Frames, 13}, {K::Press, 13}, {K::Frames, 13},
        {K::Release, 13}, {K::Frames, 13},
        {K::Quit, 14}};
    // Stops the test on a mismatch, because the loop and the fixed indices below would read past a
    // shorter list.
    ASSERT_EQ(script.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.steps[i].kind, expected[i].first) << i;
        EXPECT_EQ(script.steps[i].line, expected[i].second) << i;
    }
    EXPECT_EQ(script.steps[0].x, 10);
    EXPECT_EQ(script.steps[0].y, -3);
    // An explicit count of 0 is valid and kept as a step, unlike the count of 1 that a click puts
    // between its parts.
    EXPECT_EQ(script.steps[5].count, 0);
    EXPECT_EQ(script.steps[6].x, 5);
    EXPECT_EQ(script.steps[7].count, 1);
    EXPECT_EQ(script.steps[18].file, "out dir/a b.png");
    EXPECT_EQ(script.steps[19].button, "sortie.owned_3");
    EXPECT_EQ(script.steps[20].count, 1);
}

// The Guide is off in a replay unless its script turns it on, and the
// backend brings the script's choice over the settings it is started with.
TEST(ReplayScriptParse, AGuideLineTurnsTheGuideOn) {
    // Covers no guide line, on and off, and a guide line standing before, between or after the
    // other settings.
    const struct {
        const char* text;
        bool guide;
    } cases[] = {{"frames 1\n", false}, {"guide on\nframes 1\n", true},
                 {"lang en\nguide off\n", false}, {"seed 3\nguide on\nlang en\n", true}};
    for (const auto& c : cases) {
        ReplayScript script;
        int line = 0;
        std::string message;
        ASSERT_TRUE(ParseReplayScript(c.text, script, line, message)) << c.text << message;
        EXPECT_EQ(script.guide, c.guide) << c.text;
        // ReadPlayerGuide takes no backend argument, so the script's choice can be seen only after
        // the backend built from it is installed.
        UseBackend(std::make_unique<HeadlessBackend>(script));
        EXPECT_EQ(ReadPlayerGuide(), c.guide ? 1 : 0) << c.text;
    }
    // The reverse direction: the player's settings have the guide on and the empty script says
    // nothing, so the setting must come through as 1.
    PlayerSettings guided;
    guided.guide = true;
    UseBackend(std::make_unique<HeadlessBackend>(ReplayScript{}), guided);
    EXPECT_EQ(ReadPlayerGuide(), 1) << "a script without a guide line keeps the player's";
    // Leaves a backend without the guide behind, so the setting does not carry over into tests run
    // later in this process.
    UseBackend(std::make_unique<HeadlessBackend>(ReplayScript{}));
}

// A change of the Guide reaches the backend once, for a backend that keeps
// the player's settings itself (the page).
TEST(ReplayScriptParse, AChangedGuideIsHandedToTheBackend) {
    // Records each KeepSettings call in a vector owned by the test, since the backend itself is
    // handed over to UseBackend and cannot be asked afterwards.
    struct Keeping : HeadlessBackend {
        explicit Keeping(std::vector<bool>& kept) : HeadlessBackend(ReplayScript{}), kept_(kept) {}
        void KeepSettings(const PlayerSettings& settings) override { kept_.push_back(settings.guide); }
        std::vector<bool>& kept_;
    };
    std::vector<bool> kept;
    UseBackend(std::make_unique<Keeping>(kept));
    // The guide starts off, so the first 0 changes nothing; 1 records true, the repeated 1 records
    // nothing, and the last 0 records false.
    SetPlayerGuide(0);
    SetPlayerGuide(1);
    SetPlayerGuide(1);
    SetPlayerGuide(0);
    EXPECT_EQ(kept, (std::vector<bool>{true, false})) << "only changes";
    // Replaces the recording backend before `kept` goes out of scope, as its reference would
    // otherwise dangle.
    UseBackend(std::make_unique<HeadlessBackend>(ReplayScript{}));
}

TEST(ReplayScriptParse, MalformedLinesReportTheirNumber) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"move 1", 1},
        {"move 1 2 3", 1},
        {"move a 2", 1},
        {"move 1.5 2", 1},
        {"click 1", 1},
        {"frames", 1},
        {"frames -1", 1},
        {"frames 3x", 1},
        {"frames 99999999999", 1},
        {"press 1", 1},
        {"press title", 1},
        {"press Title.new_game", 1},
        {"press title.new-game", 1},
        {"press .new_game", 1},
        {"press title.", 1},
        {"press title.new.game", 1},
        {"press title.new_game now", 1},
        {"press title . new_game", 1},
        {"quit now", 1},
        {"shot", 1},
        {"shot   # only a comment", 1},
        {"seed", 1},
        {"seed -5", 1},
        {"seed 12 13", 1},
        {"lang", 1},
        {"lang fr", 1},
        {"lang en ja", 1},
        {"frames 1\nlang en", 2},
        {"guide", 1},
        {"guide yes", 1},
        {"guide on off", 1},
        {"frames 1\nguide on", 2},
        {"Move 1 2", 1},
        {"jump", 1},
        {"key", 1},
        {"key Shift", 1},
        {"key P Q", 1},
        {"pad", 1},
        {"pad Z", 1},
        {"pad A B", 1},
        {"pad-down", 1},
        {"pad-up Select", 1},
        {"pad-axis leftx", 1},
        {"pad-axis rightx 100", 1},
        {"pad-axis lefty 32768", 1},
        {"pad-axis lefty -32769", 1},
        {"pad-axis leftx 1.5", 1},
        {"pad-plug now", 1},
        {"pad-unplug A", 1},
        {"# fine\n\nframes 1\nseed 4", 4},
        {"frames 1\n\n  \nbogus 1", 4},
    };
    for (const Case& c : cases) {
        ReplayScript script;
        // Starts at a number no case expects, so a parser that fails without setting the line is
        // noticed.
        int line = -1;
        std::string message;
        EXPECT_FALSE(ParseReplayScript(c.text, script, line, message)) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_FALSE(message.empty()) << c.text;
    }
}

// Runs karsolde-replay in `folder` on `script`; returns its exit code and
// fills `errors` with its standard error.
int RunReplay(const fs::path& folder, const std::string& script, std::string* errors = nullptr) {
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the program starts.
    std::ofstream(folder / "script.txt") << script;
    // Changing into the folder makes relative shot names land there, which keeps runs apart. The
    // quotes are needed because some tests use folder names with spaces.
    std::string command = "cd '" + folder.string() + "' && '" +
                          (BuildFolder() / "karsolde-replay").string() + "' script.txt 2> stderr.txt";
    // std::system returns a wait status, not an exit code, so it has to be unpacked. An abnormal
    // end becomes -1, which no test expects and so cannot pass for a result.
    int status = std::system(command.c_str());
    if (errors != nullptr) *errors = ReadFile(folder / "stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Neither folder holds any game data, only the script, and the replay must still end cleanly.
TEST(SlowReplayTool, QuitAloneExitsZeroInAnEmptyFolder) {
    const fs::path folder = ScratchFolder();
    EXPECT_EQ(RunReplay(folder / "quit", "quit\n"), 0);
    EXPECT_EQ(RunReplay(folder / "endless", "frames 3\n"), 0);  // the end is a quit
}

TEST(SlowReplayTool, MalformedScriptStopsBeforeTheGameStarts) {
    std::string errors;
    const fs::path folder = ScratchFolder();
    // The fault is on the last line, after a valid shot. The missing early.png therefore shows
    // that the whole script is parsed before any of it is played.
    EXPECT_EQ(RunReplay(folder, "frames 2\nshot early.png\nmove 3\n", &errors), 2);
    EXPECT_NE(errors.find(":3:"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(folder / "early.png"));  // nothing ran
}

TEST(SlowReplayTool, AScriptThatCannotBeReadExits2) {
    const fs::path folder = ScratchFolder();
    fs::create_directories(folder / "a-folder");
    // The two names fail at different points: the first cannot be opened, while a directory can be
    // opened for reading on Linux and fails only when read.
    for (const char* script : {"no-such-script.txt", "a-folder"}) {
        SCOPED_TRACE(script);
        // Builds its own command because RunReplay always writes and passes a readable script.txt.
        const std::string command = "cd '" + folder.string() + "' && '" +
                                    (BuildFolder() / "karsolde-replay").string() + "' " + script +
                                    " 2> stderr.txt";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        const std::string errors = ReadFile(folder / "stderr.txt");
        EXPECT_NE(errors.find(std::string("cannot read ") + script), std::string::npos) << errors;
    }
}

// A shot that cannot be written is a failed replay, said on standard error;
// the game plays the rest of the script (the shot after it is written).
TEST(SlowReplayTool, AShotThatCannotBeWrittenFailsTheReplay) {
    const fs::path folder = ScratchFolder();
    std::string errors;
    // The failed shot must not cut the replay short, yet it has to show in the exit code. So 4 is
    // expected although the last shot succeeds.
    EXPECT_EQ(RunReplay(folder, "frames 2\nshot /nonexistent/x.png\nframes 2\nshot after.png\n",
                        &errors),
              4);
    EXPECT_NE(errors.find("replay line 2: cannot write /nonexistent/x.png"), std::string::npos)
        << errors;
    EXPECT_TRUE(fs::exists(folder / "after.png"));
}

TEST(SlowReplayTool, AnUnknownButtonNameStopsBeforeTheGameStarts) {
    std::string errors;
    const fs::path folder = ScratchFolder();
    // The name is well formed, so the grammar alone would accept it. It is refused for matching no
    // known button, again before the first frame and with its script line.
    EXPECT_EQ(RunReplay(folder, "frames 2\nshot early.png\npress title.new_gam\n", &errors), 2);
    EXPECT_NE(errors.find("script.txt:3: press: no button is named title.new_gam"), std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(folder / "early.png"));  // nothing ran
}

// A named button that is not on screen when the script comes to it ends the
// replay there (the shot after it is not taken) and fails it.
TEST(SlowReplayTool, AButtonNotOnScreenEndsTheReplay) {
    // A new game, in Ural's menu (guild, customs, game data, status, leave).
    const std::string toUral = "frames 10\npress title.new_game\nframes 10\npress map.ural\nframes 10\n"
                               "press dialogue.next\nframes 10\nshot before.png\n";
    struct Case {
        const char* name;
        std::string script;
        const char* said;
    } cases[] = {
        {"before any frame", "press title.new_game\nshot before.png\n",
         "replay line 1: press title.new_game: nothing is on screen before the first frame"},
        {"a town without a store", toUral + "press town.store\n",
         "replay line 9: press town.store: not on screen: the menu of ural has no such button"},
        {"the button of another screen", toUral + "press sortie.start\n",
         "replay line 9: press sortie.start: not on screen: the sortie screen is not up"},
        {"a city without a permit",
         "frames 10\npress title.new_game\nframes 10\nshot before.png\npress map.murray\n",
         "replay line 5: press map.murray: not on screen: no permit for that city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = ScratchFolder() / c.name;
        std::string errors;
        // The appended shot would be taken only if the replay went on past the failed press.
        EXPECT_EQ(RunReplay(folder, c.script + "frames 10\nshot after.png\n", &errors), 4);
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        // True only for scripts that begin with "frames". The first case begins with its failing
        // press, so its replay ends before the shot of before.png; the others take that shot
        // first.
        EXPECT_EQ(fs::exists(folder / "before.png"), c.script.find("frames") == 0);
        EXPECT_FALSE(fs::exists(folder / "after.png"));
    }
}

// The screens' buttons pressed by name take the very clicks the scripts made
// at their middles: the same shots and the same save, byte for byte.
TEST(SlowReplayTool, PressingByNameTakesTheSameShotsAsClickingTheMiddles) {
    // Each press here has a click at the same place in the other script, with equal frame counts
    // around it. A named press and a click expand to the same number of steps and frames, so the
    // two runs stay in step and can be compared byte for byte.
    const std::string byName =
        "frames 10\nshot title.png\npress title.new_game\nframes 10\nshot map.png\npress map.ural\n"
        "frames 10\npress dialogue.next\nframes 10\nshot menu.png\npress town.game_data\nframes 10\n"
        "press file.slot1\nframes 10\npress town.status\nframes 10\nshot status.png\n"
        "press status.next_page\nframes 5\nshot page2.png\npress status.back\nframes 10\n"
        "shot back.png\nquit\n";
    const std::string byPixels =
        "frames 10\nshot title.png\nclick 320 385\nframes 10\nshot map.png\nclick 108 108\n"
        "frames 10\nclick 320 430\nframes 10\nshot menu.png\nclick 75 80\nframes 10\n"
        "click 270 372\nframes 10\nclick 75 110\nframes 10\nshot status.png\n"
        "click 185 150\nframes 5\nshot page2.png\nclick 550 450\nframes 10\n"
        "shot back.png\nquit\n";
    const fs::path folder = ScratchFolder();
    // The assets are built once and linked into both run folders, so a difference between the runs
    // cannot come from their data.
    const std::string assets = "'" + (BuildFolder() / "karsolde-assets").string() + "' '" +
                               (folder / "data").string() + "' > /dev/null";
    ASSERT_EQ(std::system(assets.c_str()), 0);
    for (const char* run : {"names", "pixels"}) {
        // Each run has its own save folder, so one run's 01.sav cannot stand in for the other's.
        fs::create_directories(folder / run / "sav");
        fs::create_directory_symlink(folder / "data", folder / run / "data");
    }
    ASSERT_EQ(RunReplay(folder / "names", byName), 0);
    ASSERT_EQ(RunReplay(folder / "pixels", byPixels), 0);
    for (const char* file : {"title.png", "map.png", "menu.png", "status.png", "page2.png",
                             "back.png", "sav/01.sav"}) {
        const std::vector<uint8_t> named = ReadFileBytes(folder / "names" / file);
        // Two empty results would compare equal, so the named run must first have produced
        // something.
        ASSERT_FALSE(named.empty()) << file;
        EXPECT_EQ(named, ReadFileBytes(folder / "pixels" / file)) << file;
    }
    // Matching runs alone would not show that the buttons work, since presses without effect match
    // too. Two different pages within one run do show it.
    EXPECT_NE(ReadFileBytes(folder / "names" / "status.png"), ReadFileBytes(folder / "names" / "page2.png"))
        << "the next page was pressed";
}

TEST(SlowReplayTool, SameScriptGivesIdenticalScreenshots) {
    const std::string script =
        "seed 42\n"
        "frames 30\n"
        "shot a.png\n"
        "click 320 240\n"
        "frames 20\n"
        "move 100 400\n"
        "frames 5\n"
        "shot b.png\n"
        "rclick 600 20\n"
        "frames 10\n"
        "shot c.png\n"
        "quit\n";
    const fs::path folder = ScratchFolder();
    // Separate folders keep the second run from overwriting the first one's shots, which would
    // leave nothing to compare. The script fixes the seed, and clicks and moves between the shots
    // give input a chance to cause differences.
    ASSERT_EQ(RunReplay(folder / "first", script), 0);
    ASSERT_EQ(RunReplay(folder / "second", script), 0);
    for (const char* shot : {"a.png", "b.png", "c.png"}) {
        std::vector<uint8_t> first = ReadFileBytes(folder / "first" / shot);
        std::vector<uint8_t> second = ReadFileBytes(folder / "second" / shot);
        ASSERT_FALSE(first.empty()) << shot;
        EXPECT_EQ(first, second) << shot;
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        // Identical files could still be identically broken, so the shot is decoded as well.
        // Decoding the first is enough, as the second has just been compared with it byte for
        // byte.
        ASSERT_TRUE(pngreader::Decode(first, w, h, pixels)) << shot;
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
    }
}

}  // namespace
