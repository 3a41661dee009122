/*
 * Puts together the texts shown when a start fails and sends them out. StartupErrorText joins a
 * problem with the optional advice, places and log path, using InLanguage for each fixed text and
 * EachPlaceOnce to drop repeated places. The finished text then goes to ReportStartupError, while
 * the command line's output takes its own way through ShowCommandLineOutput.
 */
#include "shell/StartupMessages.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/system/MessageBox.h"
#include "platform/system/PathText.h"
#include "platform/system/ProgramLog.h"
#include "core/TextMark.h"

namespace fs = std::filesystem;

const StartupText kNoDataFolder = {
    N_("ゲームのデータ（data フォルダ）が見つからないため、起動できません。"),
    "The game cannot start: its data (the data folder) cannot be found."};
const StartupText kNoFontFile = {
    N_("文字を表示するためのフォントが見つからないため、起動できません。"),
    "The game cannot start: the font it draws its text with cannot be found."};
const StartupText kNoWindow = {N_("ゲームのウィンドウを開けませんでした。"),
                               "The game's window could not be opened."};
const StartupText kInstallAgain = {
    N_("ゲームをインストールし直してください。zip 版は、zip の中から開かずに、フォルダを丸ごと"
       "展開してから開いてください。"),
    "Please install the game again. A copy from a zip file must be unpacked whole first, not "
    "opened from inside the zip."};
const StartupText kLookedIn = {N_("探した場所:"), "Looked in:"};
const StartupText kDetailsInLog = {N_("詳しくは次のファイルをご覧ください:"),
                                   "The details are in this file:"};

std::vector<const StartupText*> StartupTexts() {
    return {&kNoDataFolder, &kNoFontFile, &kNoWindow, &kInstallAgain, &kLookedIn, &kDetailsInLog};
}

const char* InLanguage(const StartupText& text, Language language) {
    return language == Language::Japanese ? text.japanese : text.english;
}

namespace {

// One place under two names (a missing folder has no identity of its own:
// its name in one folder is compared).
bool SamePlace(const fs::path& a, const fs::path& b) {
    if (a == b) return true;
    std::error_code error;
    // The parents are compared on disk, so they must exist. If they cannot be compared, equivalent
    // returns false and the two count as different places, which at worst lists one twice.
    return a.filename() == b.filename() && fs::equivalent(a.parent_path(), b.parent_path(), error);
}

}  // namespace

std::vector<fs::path> EachPlaceOnce(const std::vector<fs::path>& places) {
    std::vector<fs::path> once;
    for (const fs::path& place : places) {
        std::error_code error;
        // Normalising works on the text alone, so "./data" and "data" become the same path even
        // when the folder is missing.
        fs::path whole = fs::absolute(place, error).lexically_normal();
        // Without an absolute form the place is kept as it was given, so it still gets listed.
        if (error) whole = place;
        const auto same = [&](const fs::path& seen) { return SamePlace(seen, whole); };
        // The first of several equal places stays, which keeps the order of the search.
        if (std::none_of(once.begin(), once.end(), same)) once.push_back(whole);
    }
    return once;
}

std::string StartupErrorText(Language language, const StartupText& problem, bool installAgain,
                             const std::vector<fs::path>& looked, const fs::path& log) {
    std::string text = InLanguage(problem, language);
    if (installAgain) text += std::string("\n\n") + InLanguage(kInstallAgain, language);
    const std::vector<fs::path> places = EachPlaceOnce(looked);
    // An empty list leaves out the heading too.
    if (!places.empty()) {
        text += std::string("\n\n") + InLanguage(kLookedIn, language);
        for (const fs::path& place : places) text += "\n  " + Utf8OfPath(place);
    }
    if (!log.empty())
        text += std::string("\n\n") + InLanguage(kDetailsInLog, language) + "\n  " + Utf8OfPath(log);
    return text;
}

void ReportStartupError(const std::string& text) {
    // Logged first, so the text is on record before the message box comes up.
    LogNote(text);
    ShowStartupError(text.c_str());
}

void ShowCommandLineOutput(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
    // A console the player can see has already shown the text, so no box follows.
    if (ConsoleIsSeen()) return;
    if (error) ShowStartupError(text.c_str());
    else ShowStartupNote(text.c_str());
}
