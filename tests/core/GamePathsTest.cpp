// Where the game finds its data and keeps its saves: the search order with
// scratch folders and the XDG variables, and a headless game that reads its
// data and writes its saves in the folders chosen for it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/system/UserFolders.h"
#include "platform/headless/HeadlessBackend.h"
#include "core/Constants.h"
#include "core/GamePaths.h"
#include "shell/ProgramEntry.h"
#include "tests/screens/TownReplayKit.h"

using namespace townreplay;

namespace {

// Runs in a scratch folder of its own, with HOME and the XDG variables
// pointing into it; an installed tree is laid out under prefix/.
class GamePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ScratchFolder();
        previous = fs::current_path();
        fs::current_path(folder);
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            if (value != nullptr) saved[name] = value;
        }
        setenv("HOME", (folder / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        program = folder / "prefix" / "bin" / "karsolde";
        installed = folder / "prefix" / "share" / "karsolde" / "data";
    }
    void TearDown() override {
        ForgetGameFolders();
        fs::current_path(previous);
        for (const char* name : kVariables) {
            if (saved.count(name)) setenv(name, saved[name].c_str(), 1);
            else unsetenv(name);
        }
    }

    GameFolders Find(const std::string& data = "", const std::string& saves = "") {
        return FindGameFolders({data, saves, program});
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::map<std::string, std::string> saved;
    fs::path folder, previous, program, installed;
};

TEST_F(GamePathsTest, ADataFolderHereWinsOverTheInstalledOneAndKeepsSavesBesideIt) {
    fs::create_directories("data/bmp");
    fs::create_directories(installed);
    const GameFolders found = Find();
    EXPECT_EQ(found.data, "data");
    EXPECT_EQ(found.saves, "sav");
}

// A menu starts the game in the home folder, where "data" may be anything.
TEST_F(GamePathsTest, ADataFolderHereWithoutPicturesIsNotTheGames) {
    fs::create_directories("data/letters");
    fs::create_directories(installed);
    EXPECT_EQ(Find().data, installed);
}

TEST_F(GamePathsTest, TheInstalledDataIsFoundBesideTheProgramAndSavesGoHome) {
    fs::create_directories(installed);
    GameFolders found = Find();
    EXPECT_EQ(found.data, installed);
    EXPECT_EQ(found.saves, folder / "home" / ".local/share/karsolde/sav");

    // XDG_DATA_HOME counts only when it is absolute.
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(Find().saves, folder / "xdg" / "karsolde" / "sav");
    setenv("XDG_DATA_HOME", "relative/place", 1);
    EXPECT_EQ(Find().saves, folder / "home" / ".local/share/karsolde/sav");

    // A moved prefix still finds its data.
    fs::rename(folder / "prefix", folder / "moved");
    program = folder / "moved" / "bin" / "karsolde";
    EXPECT_EQ(Find().data, folder / "moved" / "share" / "karsolde" / "data");
}

TEST_F(GamePathsTest, OptionsWinAndANamedDataFolderIsTheOnlyOneTried) {
    fs::create_directories("data/bmp");
    fs::create_directories("mine/bmp");
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);

    GameFolders found = Find("mine");
    EXPECT_EQ(found.data, "mine");
    EXPECT_EQ(found.saves, folder / "xdg" / "karsolde" / "sav");  // not ./sav: that is data/'s
    EXPECT_EQ(Find("mine", "slots").saves, "slots");
    EXPECT_EQ(Find("", "slots").saves, "slots");

    // A named folder must hold the pictures too; neither it nor a missing
    // one gives way to another folder, and each says what it lacks.
    fs::create_directories("other/wav");
    for (const auto& [name, lack] :
         {std::pair{"missing", "there is no folder there"},
          {"other", "it has no bmp folder of the game's pictures"}}) {
        found = Find(name);
        EXPECT_TRUE(found.data.empty()) << name;
        EXPECT_EQ(found.looked, std::vector<fs::path>{name});
        EXPECT_EQ(WhatTheDataFolderLacks(name), lack);
    }
}

TEST_F(GamePathsTest, NoDataAnywhereTellsEveryPlaceLooked) {
    std::ofstream("data") << "a file, not a folder";
    const GameFolders found = Find();
    EXPECT_TRUE(found.data.empty());
    EXPECT_EQ(found.looked, (std::vector<fs::path>{"data", installed}));
}

TEST_F(GamePathsTest, TheSettingsFileFollowsXdgConfigHome) {
    EXPECT_EQ(SettingsFilePath(), folder / "home" / ".config/karsolde/karsolde.ini");
    setenv("XDG_CONFIG_HOME", (folder / "cfg").c_str(), 1);
    EXPECT_EQ(SettingsFilePath(), folder / "cfg" / "karsolde" / "karsolde.ini");
}

// A relative HOME would put saves wherever the game was started: the user's
// passwd entry is asked instead, as for an unset HOME.
TEST_F(GamePathsTest, ARelativeOrMissingHomeFallsBackToThePasswdEntry) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const fs::path home = entry->pw_dir;
    for (const char* value : {"relative/home", ".", ""}) {
        setenv("HOME", value, 1);
        EXPECT_EQ(HomeSaveFolder(), home / ".local/share/karsolde/sav") << '"' << value << '"';
        EXPECT_EQ(SettingsFilePath(), home / ".config/karsolde/karsolde.ini") << value;
    }
    unsetenv("HOME");
    EXPECT_EQ(HomeSaveFolder(), home / ".local/share/karsolde/sav");
}

// A user with no passwd entry and no HOME (a real process under a user id
// nobody has) has no home folder: no save or settings place is made up.
TEST_F(GamePathsTest, WithoutAnyHomeThereIsNoSaveOrSettingsFolder) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to take a user id without a passwd entry";
    uid_t stranger = 54321;
    while (getpwuid(stranger) != nullptr) ++stranger;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        unsetenv("HOME");
        if (setuid(stranger) != 0) _exit(2);
        const bool none = HomeSaveFolder().empty() && SettingsFilePath().empty() &&
                          Find().saves.empty();
        // An absolute XDG folder still counts without a home.
        setenv("XDG_DATA_HOME", "/var/tmp/xdg", 1);
        const bool xdg = HomeSaveFolder() == "/var/tmp/xdg/karsolde/sav";
        _exit(none && xdg ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// No save folder at all: the slots read as empty, a save says it failed and
// nothing is written in the current folder.
TEST_F(GamePathsTest, WithoutASaveFolderASaveFailsAndWritesNothingHere) {
    fs::create_directories(folder / "gamedata");
    UseGameFolders({folder / "gamedata", {}, {}});
    const std::string script = "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() + TownButton("game_data") +
                               Slot(1) + TakeShot("failed.png") + "quit\n";
    ReplayScript parsed;
    int line = 0;
    std::string message;
    ASSERT_TRUE(ParseReplayScript(script, parsed, line, message)) << message;
    auto owned = std::make_unique<HeadlessBackend>(std::move(parsed));
    FindButtonsInTheGame(*owned);
    const HeadlessBackend& played = *owned;
    UseBackend(std::move(owned));
    ASSERT_EQ(ReplayExitCode(GameMain(), played), 0);
    UseBackend(nullptr);

    const Picture shot = ReadShot(folder / "failed.png");
    EXPECT_EQ(shot.At(190, 220), 0xFFFFFFu);
    EXPECT_GT(shot.Lit(200, 200, 445, 240), 60);
    EXPECT_FALSE(fs::exists(folder / "sav"));
    EXPECT_FALSE(fs::exists(folder / "01.sav"));
}

TEST_F(GamePathsTest, DataPathsStartWithTheChosenFolder) {
    EXPECT_EQ(DataPath(kImageFolder, kTitleImage), "data/bmp/title.bmp");
    UseGameFolders({"/usr/share/karsolde/data", {}, {}});
    EXPECT_EQ(DataPath(kImageFolder, kTitleImage), "/usr/share/karsolde/data/bmp/title.bmp");
    EXPECT_EQ(DataPath(kMusicFolder, kTitleMusic), "/usr/share/karsolde/data/mid/title.mid");
    EXPECT_EQ(InDataFolder("database/x"), "database/x");
    ASSERT_TRUE(ChosenSaveFolder().has_value());
    EXPECT_TRUE(ChosenSaveFolder()->empty());
    ForgetGameFolders();
    EXPECT_EQ(DataPath(kImageFolder, kTitleImage), "data/bmp/title.bmp");
    EXPECT_FALSE(ChosenSaveFolder().has_value());
}

TEST_F(GamePathsTest, TheMissionsFolderStandsBesideTheSaveFolder) {
    EXPECT_EQ(MissionsFolder(), fs::path("missions")) << "beside sav/ here";
    const GameFolders home = Find();  // no data here: the saves go home
    UseGameFolders(home);
    EXPECT_EQ(MissionsFolder(), folder / "home" / ".local" / "share" / "karsolde" / "missions");
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    UseGameFolders(Find());
    EXPECT_EQ(MissionsFolder(), folder / "xdg" / "karsolde" / "missions");
    UseGameFolders(Find("", (folder / "slots/").string()));
    EXPECT_EQ(MissionsFolder(), folder / "missions") << "--saves DIR/";
    UseGameFolders({folder, {}, {}});
    EXPECT_TRUE(MissionsFolder().empty()) << "no save folder, no missions";
}

// The whole game, headless: a new game saved in Ural. The music comes from
// the chosen data folder and the save lands in the chosen save folder.
TEST_F(GamePathsTest, TheGameReadsAndSavesInTheChosenFolders) {
    UseGameFolders({folder / "gamedata", folder / "slots", {}});
    const std::string script =
        "frames 2\n" + NewGame() + TravelTo("ural") + DismissWelcome() + TownButton("game_data") + Slot(1) + "quit\n";
    ReplayScript parsed;
    int line = 0;
    std::string message;
    ASSERT_TRUE(ParseReplayScript(script, parsed, line, message)) << message;
    auto owned = std::make_unique<HeadlessBackend>(std::move(parsed));
    FindButtonsInTheGame(*owned);
    const HeadlessBackend& played = *owned;
    std::set<std::string> music;
    owned->SetFrameHook([&music](HeadlessBackend& backend) {
        if (!backend.MusicPlaying().empty()) music.insert(backend.MusicPlaying());
    });
    UseBackend(std::move(owned));
    ASSERT_EQ(ReplayExitCode(GameMain(), played), 0);
    UseBackend(nullptr);

    EXPECT_TRUE(music.count((folder / "gamedata" / "mid" / kTitleMusic).string()));
    EXPECT_EQ(music.size(), 3u);  // title, world map, Ural
    for (const std::string& piece : music) EXPECT_EQ(piece.rfind((folder / "gamedata").string(), 0), 0u);
    EXPECT_EQ(fs::file_size(folder / "slots" / "01.sav"), kSaveFileSize);
    EXPECT_FALSE(fs::exists(folder / "sav"));
}

}  // namespace

TEST(ScreenshotFolder, ThePicturesFolderOfUserDirs) {
    struct Case {
        const char* text;
        const char* home;
        const char* pictures;
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/a",
         "/home/a/Bilder"},
        {"# comment\nXDG_PICTURES_DIR=\"/srv/pics\"\n", "/home/a", "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "", ""},
        {"XDG_PICTURES_DIR=relative\n", "/home/a", ""},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/a", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/a", ""},
        {"", "/home/a", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturesFromUserDirs(c.text, c.home), std::filesystem::path(c.pictures)) << c.text;
    }
}
