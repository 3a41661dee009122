// The program entry on the headless backend: the caption, the exit codes and
// the shutdown when the window closes; and the real program refusing, before
// any window, a command line or a data folder it cannot play with.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/Platform.h"
#include "shell/ProgramEntry.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace {

ReplayScript Script(const char* text) {
    ReplayScript script;
    int line = 0;
    std::string message;
    EXPECT_TRUE(ParseReplayScript(text, script, line, message));
    return script;
}

TEST(ProgramEntry, CaptionEndsWithABlankAndClosingEndsTheProgram) {
    auto owned = std::make_unique<HeadlessBackend>(Script("frames 3\nquit\n"));
    HeadlessBackend& backend = *owned;
    UseBackend(std::move(owned));
    EXPECT_EQ(GameMain(), 0);
    EXPECT_EQ(backend.Caption(), "Karsolde ver1.02 ");
    EXPECT_TRUE(backend.ScriptFinished());
    EXPECT_EQ(PumpMessages(), -1);  // the kit was shut down
}

class FailingBackend : public HeadlessBackend {
public:
    FailingBackend() : HeadlessBackend(ReplayScript{}) {}
    bool Open(const std::string&, const WindowPlacement&) override { return false; }
};

TEST(ProgramEntry, PlatformThatCannotStartGivesMinusOne) {
    UseBackend(std::make_unique<FailingBackend>());
    EXPECT_EQ(GameMain(), -1);
    UseBackend(nullptr);
}

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real game, with a video driver that opens a window anywhere (and no
// display for a message box to wait on): what it refuses must end it, not
// start a game. Its exit code (124 when it was still running after 20 s),
// standard output and standard error.
struct GameRun {
    int code;
    std::string out, err;
};
GameRun RunGame(const fs::path& scratch, const std::string& arguments) {
    fs::create_directories(scratch / "home");
    const std::string command =
        "cd '" + scratch.string() +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
        (scratch / "home").string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
        (testsupport::BuildFolder() / "karsolde").string() + "' " + arguments + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(scratch / "out.txt"),
            ReadText(scratch / "err.txt")};
}

// A data folder named on the command line is checked as the one found by
// itself is: without the pictures the game says what is missing and ends
// with 1 (no data folder), instead of playing blank screens.
TEST(SlowProgramStart, ANamedDataFolderWithoutPicturesIsRefusedWithWhatItLacks) {
    const fs::path scratch = testsupport::ScratchFolder();
    const fs::path empty = scratch / "empty";
    fs::create_directories(empty / "wav");
    const struct {
        fs::path folder;
        const char* lack;
    } cases[] = {
        {empty, "it has no bmp folder of the game's pictures"},
        {scratch / "missing", "there is no folder there"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(scratch, "--data '" + c.folder.string() + "'");
        EXPECT_EQ(run.code, 1) << c.folder << "\n" << run.err;
        EXPECT_NE(run.err.find(c.folder.string() + " (" + c.lack + ")"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("--data DIR"), std::string::npos) << run.err;
    }
    fs::remove_all(empty);
}

// After "--" an option is an argument, which the game never takes: the
// message says so, with the usage, and no help is shown.
TEST(SlowProgramStart, WhatFollowsTheEndOfOptionsIsAnArgument) {
    const GameRun run = RunGame(testsupport::ScratchFolder(), "-- --help");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("karsolde: unexpected argument '--help': the game takes no arguments\n"
                            "usage: karsolde",
                            0),
              0u)
        << run.err;
}

}  // namespace
