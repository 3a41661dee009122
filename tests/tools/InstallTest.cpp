// The installed game: `cmake --install` into a scratch prefix, then the tree
// it leaves (programs, data, desktop entry, AppStream metadata, icons), the
// desktop files checked by their own validators, a headless replay against
// the installed data, and the installed game started from an empty folder
// and from a moved prefix. The user's own settings and saves are never
// touched: every program runs with HOME and the XDG folders in the scratch
// folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const std::string kAppId = KARSOLDE_APP_ID;

// Runs a shell command; its exit code.
int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class SlowInstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = ScratchFolder();
        fs::create_directories(scratch / "home");
        prefix = scratch / "prefix";
        ASSERT_EQ(Shell("cmake --install " + Quoted(BuildFolder()) + " --prefix " + Quoted(prefix) +
                      " > " + Quoted(scratch / "install.log") + " 2>&1"),
                  0)
            << ReadFile(scratch / "install.log");
    }
    // Each test's installed tree is some 50 MB: none is kept.
    void TearDown() override { fs::remove_all(scratch); }

    // The environment every program here runs in: no display, no sound card,
    // and a home of its own.
    std::string Environment() const {
        return "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME"
               " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=" +
               Quoted(scratch / "home") + " ";
    }

    fs::path scratch, prefix;
};

// Starts the game in `folder` the way Environment() does, waits until it has
// its window (SDL then catches SIGTERM), closes it with SIGTERM and returns
// its exit code; -1 when it did not come up or did not end.
int RunGameUntilUp(const fs::path& program, const fs::path& folder, const fs::path& home,
                   std::vector<std::string> options = {}) {
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (std::string& option : options) arguments.push_back(option.data());
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("HOME", home.c_str(), 1);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        execv(program.c_str(), arguments.data());
        _exit(127);
    }
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    for (int tries = 0; tries < 600; ++tries) {  // a minute at most
        int wstatus = 0;
        if (waitpid(child, &wstatus, WNOHANG) == child)
            return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;  // ended by itself
        const std::string text = ReadFile(status);
        const size_t at = text.find("SigCgt:");
        if (at != std::string::npos &&
            (std::stoull(text.substr(at + 7), nullptr, 16) >> (SIGTERM - 1) & 1) != 0) {
            kill(child, SIGTERM);
            for (int wait = 0; wait < 600; ++wait) {
                if (waitpid(child, &wstatus, WNOHANG) == child)
                    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
                usleep(100000);
            }
            break;
        }
        usleep(100000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

TEST_F(SlowInstalledTree, HoldsTheProgramsTheDataAndValidDesktopFiles) {
    for (const char* program : {"karsolde", "karsolde-replay", "karsolde-content", "karsolde-sim",
                                "karsolde-assets"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / program)) << program;
    for (const char* file : {"bmp/title.bmp", "bmp/meka1.bmp", "mid/title.mid", "mid/ending.ogg",
                             "wav/coin.wav", "locale/en/LC_MESSAGES/karsolde.mo"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/karsolde/data" / file)) << file;
    for (const char* file : {"man/man6/karsolde.6.gz", "doc/karsolde/copyright", "doc/karsolde/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share" / file)) << file;

    // Icons: one PNG per size, as big as its folder says.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::string png =
            ReadFile(prefix / "share/icons/hicolor" / folder / "apps" / (kAppId + ".png"));
        ASSERT_GE(png.size(), 24u) << folder;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        auto word = [&png](size_t at) {
            return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) |
                   (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
        };
        EXPECT_EQ(word(16), static_cast<unsigned>(size)) << folder;
        EXPECT_EQ(word(20), static_cast<unsigned>(size)) << folder;
    }

    const fs::path desktop = prefix / "share/applications" / (kAppId + ".desktop");
    const fs::path metainfo = prefix / "share/metainfo" / (kAppId + ".metainfo.xml");
    const std::string entry = ReadFile(desktop);
    EXPECT_NE(entry.find("Exec=karsolde\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=" + kAppId + "\n"), std::string::npos);
    const std::string meta = ReadFile(metainfo);
    EXPECT_NE(meta.find("<caption>"), std::string::npos);
    EXPECT_NE(meta.find("<project_license>"), std::string::npos);
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop<"), std::string::npos);

    const fs::path log = scratch / "validate.log";
    EXPECT_EQ(Shell("desktop-file-validate " + Quoted(desktop) + " > " + Quoted(log) + " 2>&1"), 0)
        << ReadFile(log);
    EXPECT_EQ(Shell("appstreamcli validate --no-net " + Quoted(metainfo) + " > " + Quoted(log) + " 2>&1"), 0)
        << ReadFile(log);
}

// The installed replay tool plays against the installed data exactly as the
// build folder's plays against the data the build made.
TEST_F(SlowInstalledTree, ReplaysHeadlessAgainstTheInstalledData) {
    const std::string script = "frames 20\nshot title.png\nclick 320 385\nframes 30\nshot map.png\nquit\n";
    const fs::path installedRun = prefix / "share/karsolde";
    const fs::path buildRun = scratch / "build-run";
    fs::create_directories(buildRun);
    fs::create_directory_symlink(BuildFolder() / "data", buildRun / "data");
    std::ofstream(scratch / "script.txt") << script;

    ASSERT_EQ(Shell("cd " + Quoted(installedRun) + " && " + Environment() +
                  Quoted(prefix / "bin/karsolde-replay") + " " + Quoted(scratch / "script.txt")),
              0);
    ASSERT_EQ(Shell("cd " + Quoted(buildRun) + " && " + Environment() +
                  Quoted(BuildFolder() / "karsolde-replay") + " " + Quoted(scratch / "script.txt")),
              0);
    for (const char* shot : {"title.png", "map.png"}) {
        const std::string installed = ReadFile(installedRun / shot);
        EXPECT_GT(installed.size(), 1000u) << shot;
        EXPECT_EQ(installed, ReadFile(buildRun / shot)) << shot;
    }
    EXPECT_FALSE(fs::exists(scratch / "home/.config"));
}

// Started from an empty folder the game finds the data installed beside it,
// also after the whole prefix has moved, and writes its settings in the
// home folder when its window closes. Without data it names the places it
// looked and ends with 1; a wrong option ends with 2.
TEST_F(SlowInstalledTree, TheGameStartsFromAnywhereAndFromAMovedPrefix) {
    const fs::path empty = scratch / "empty";
    fs::create_directories(empty);
    const fs::path settings = scratch / "home/.config/karsolde/karsolde.ini";

    EXPECT_EQ(RunGameUntilUp(prefix / "bin/karsolde", empty, scratch / "home"), 0);
    EXPECT_TRUE(fs::is_regular_file(settings));
    fs::remove(settings);

    const fs::path moved = scratch / "moved";
    fs::rename(prefix, moved);
    EXPECT_EQ(RunGameUntilUp(moved / "bin/karsolde", empty, scratch / "home",
                             {"--scale", "2", "--fullscreen", "--music-volume=30"}),
              0);
    // The options reached the window, which tells its size when it closes:
    // 2x does not fit the dummy driver's 1024 x 768 screen, so 1x is kept.
    const std::string remembered = ReadFile(settings);
    for (const char* line : {"window_width=640\n", "window_height=480\n", "fullscreen=1\n",
                             "music_volume=30\n", "sound_volume=100\n"})
        EXPECT_NE(remembered.find(line), std::string::npos) << line << remembered;
    EXPECT_TRUE(fs::is_empty(empty));  // no data/ or sav/ left behind

    fs::rename(moved / "share/karsolde/data", moved / "share/karsolde/elsewhere");
    const fs::path log = scratch / "stderr.txt";
    EXPECT_EQ(Shell("cd " + Quoted(empty) + " && " + Environment() + Quoted(moved / "bin/karsolde") +
                  " 2> " + Quoted(log)),
              1);
    const std::string told = ReadFile(log);
    EXPECT_NE(told.find((empty / "data").string()), std::string::npos) << told;
    EXPECT_NE(told.find((moved / "share/karsolde/data").string()), std::string::npos) << told;

    EXPECT_EQ(Shell("cd " + Quoted(empty) + " && " + Environment() + Quoted(moved / "bin/karsolde") +
                  " --no-such-option 2> " + Quoted(log)),
              2);
    EXPECT_NE(ReadFile(log).find("usage: karsolde"), std::string::npos);
    EXPECT_EQ(Shell(Quoted(moved / "bin/karsolde") + " --version > " + Quoted(log)), 0);
    EXPECT_EQ(ReadFile(log), "Karsolde 1.02\n");
}

}  // namespace
