// What a failed start tells the player: the built-in English of each text is
// the catalogue's (the catalogue may be what is missing), the message names
// each place it looked in once, in the player's language; and the real
// program keeps the log of each start beside its settings, the start's
// warnings and its message in it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GamePaths.h"
#include "core/Translate.h"
#include "shell/StartupMessages.h"
#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace fs = std::filesystem;

namespace {

TEST(StartupMessages, TheBuiltInEnglishIsTheCataloguesOwn) {
    ForgetGameFolders();
    ASSERT_EQ(UseLanguage(Language::English), Language::English);
    for (const StartupText* text : StartupTexts()) {
        EXPECT_STREQ(Translate(text->japanese), text->english);
        EXPECT_STRNE(text->japanese, text->english);
    }
    UseLanguage(Language::Japanese);
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(StartupMessages, EachPlaceLookedInIsNamedOnceInThePlayersLanguage) {
    const fs::path here = fs::current_path();
    const fs::path log = here / "karsolde.log";
    // The current folder's data and the one beside a program started there,
    // also by a second name of the folder.
    fs::remove("link");
    fs::create_directory_symlink(here, "link");
    const std::vector<fs::path> looked = {"data", here / "bin" / ".." / "data", here / "link" / "data",
                                          here / "elsewhere"};
    for (Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(LanguageName(language));
        const std::string text = StartupErrorText(language, kNoDataFolder, true, looked, log);
        EXPECT_EQ(text.rfind(InLanguage(kNoDataFolder, language), 0), 0u) << text;
        EXPECT_EQ(Count(text, InLanguage(kInstallAgain, language)), 1u) << text;
        EXPECT_EQ(Count(text, "\n  " + (here / "data").string() + "\n"), 1u) << text;
        EXPECT_EQ(Count(text, (here / "data").string()), 1u) << text;
        EXPECT_EQ(Count(text, (here / "elsewhere").string()), 1u) << text;
        EXPECT_NE(text.find(InLanguage(kDetailsInLog, language) + std::string("\n  ") + log.string()),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("--data"), std::string::npos) << "no command line for a player";
    }
    fs::remove("link");
    const std::string plain = StartupErrorText(Language::English, kNoWindow, false, {}, {});
    EXPECT_EQ(plain, kNoWindow.english);
}

// The game started with no data folder, and with its settings file damaged:
// each start writes the log beside the settings anew, with the start's
// warnings and the message it showed.
TEST(SlowStartupMessages, EachStartWritesItsLogBesideTheSettings) {
    const fs::path scratch = testsupport::ScratchFolder();
    const fs::path config = scratch / "home" / ".config" / "karsolde";
    fs::create_directories(config);
    auto run = [&](const std::string& settings, const std::string& language) {
        testsupport::WriteFile(config / "karsolde.ini", settings);
        const std::string command =
            "cd '" + scratch.string() +
            "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME='" +
            (scratch / "home").string() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
            (testsupport::BuildFolder() / "karsolde").string() + "' --lang " + language +
            " --data '" + (scratch / "none").string() + "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        return testsupport::ReadFile(config / "karsolde.log");
    };
    const std::string first = run("window_x=left\n", "ja");
    EXPECT_EQ(first.rfind("Karsolde 1.02, started ", 0), 0u) << first;
    EXPECT_NE(first.find("karsolde.ini:1: ignored: 'window_x' needs a whole number"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("cannot find the game's data folder"), std::string::npos) << first;
    EXPECT_NE(first.find(kNoDataFolder.japanese), std::string::npos) << "the message shown";

    const std::string second = run("fullscreen=maybe\n", "en");
    EXPECT_EQ(second.find("window_x"), std::string::npos) << "written anew: " << second;
    EXPECT_NE(second.find("'fullscreen' needs"), std::string::npos) << second;
    EXPECT_NE(second.find(kNoDataFolder.english), std::string::npos) << second;
}

}  // namespace
