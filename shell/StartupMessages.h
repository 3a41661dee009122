// What the player is told when the game cannot start: in a message box (a
// Windows player has no console) in the player's language, with what to do,
// and in the log; the command line's errors and its --help and --version go
// to a message box too where no console shows them.
//
// The texts are written in Japanese and marked for translation as every text
// is, with their English built into the program: the catalogue that would
// translate them is in the data folder, which may be what is missing
// (StartupMessagesTest checks that the two agree).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Language.h"

struct StartupText {
    const char* japanese;
    const char* english;
};

extern const StartupText kNoDataFolder;
extern const StartupText kNoFontFile;
extern const StartupText kNoWindow;
extern const StartupText kInstallAgain;
extern const StartupText kLookedIn;
extern const StartupText kDetailsInLog;
// Every one of them, for the tests.
std::vector<const StartupText*> StartupTexts();

const char* InLanguage(const StartupText& text, Language language);

// Each of `places` once, as absolute paths: "data" in the current folder and
// beside the program are one place when the game starts in its own folder.
std::vector<std::filesystem::path> EachPlaceOnce(const std::vector<std::filesystem::path>& places);

// The message of a start that failed: what is missing, what to do, the
// places looked in (each once) and the log to read.
std::string StartupErrorText(Language language, const StartupText& problem, bool installAgain,
                             const std::vector<std::filesystem::path>& looked,
                             const std::filesystem::path& log);

// Shows a failed start's message (ShowStartupError) and logs it.
void ReportStartupError(const std::string& text);
// The command line's own output: to standard output or error, and in a
// message box as well where those reach no console.
void ShowCommandLineOutput(const std::string& text, bool error);
