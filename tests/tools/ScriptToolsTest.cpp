// The script-driven tools (karsolde-replay, karsolde-sim) given something
// other than a script: a device that never ends, a named pipe nobody writes
// to, a file far longer than any script. Each tool says so and exits 2 at
// once; none waits or reads on and on (a guard kills what is still running
// after a few seconds).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGuardSeconds = 10;

struct ToolRun {
    int exitCode = -1;  // -1: killed by a signal
    std::string errors;
};

ToolRun RunTool(const std::string& tool, const fs::path& script, const fs::path& folder) {
    const fs::path errors = folder / (tool + ".stderr");
    const std::string command = "timeout -s KILL " + std::to_string(kGuardSeconds) + " '" +
                                (testsupport::BuildFolder() / tool).string() + "' '" + script.string() +
                                "' > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // timeout answers 128 + 9 for a program it had to kill.
    run.exitCode = WIFEXITED(status) && WEXITSTATUS(status) != 137 ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(SlowScriptTools, WhatIsNoScriptIsRefusedAtOnce) {
    const fs::path folder = testsupport::ScratchFolder();
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path longFile = folder / "long.txt";
    std::ofstream(longFile) << "quit\n";
    fs::resize_file(longFile, 64u << 20);  // sparse: no disk is used

    struct Case {
        const char* what;
        fs::path script;
        const char* told;  // on standard error, after "cannot read SCRIPT"
    } cases[] = {
        {"a device that never ends", "/dev/zero", ": not a readable file"},
        {"a named pipe without a writer", pipe, ": not a readable file"},
        {"a file of 64 MiB", longFile, ": longer than 4 MiB, not a script"},
    };
    for (const char* tool : {"karsolde-replay", "karsolde-sim"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + ": " + c.what);
            const ToolRun run = RunTool(tool, c.script, folder);
            EXPECT_EQ(run.exitCode, 2) << run.errors;
            EXPECT_NE(run.errors.find("cannot read " + c.script.string() + c.told),
                      std::string::npos)
                << run.errors;
        }
    }
}

}  // namespace
