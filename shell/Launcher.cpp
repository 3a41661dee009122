/*
 * Takes the game from its command line to its exit code. LaunchGame parses the options, opens the
 * log, lays the options over the settings file, finds the folders and the font, and only then
 * creates the window and runs GameMain. One Settings object is carried through: PlayerSettingsOf
 * turns it into what the platform needs, and after a successful run RememberWindow and
 * RememberVolumesAndGuide put the final state back into it for writing. Each return after the log
 * is opened closes it first.
 */
#include "shell/Launcher.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Backend.h"
#include "platform/PadNames.h"
#include "platform/system/PathText.h"
#include "platform/system/PlayerSettings.h"
#include "platform/system/ProgramLog.h"
#include "platform/system/UserFolders.h"
#include "platform/text/FontFiles.h"
#include "ui/Shortcuts.h"
#include "core/Constants.h"
#include "core/GamePaths.h"
#include "core/Translate.h"
#include "shell/Options.h"
#include "shell/ProgramEntry.h"
#include "shell/Settings.h"
#include "shell/SettingsOverlay.h"
#include "shell/StartupMessages.h"

namespace fs = std::filesystem;

namespace {

// The log and the player are told separately: the log gets a fixed English text with what each
// place lacks, the player a message in the chosen language. The language is a parameter because
// this runs before UseLanguage.
void ReportMissingData(const GameFolders& folders, Language language) {
    const std::vector<fs::path> looked = EachPlaceOnce(folders.looked);
    std::string text = "cannot find the game's data folder. It looked in:\n";
    for (const fs::path& place : looked)
        text += "  " + Utf8OfPath(place) + " (" + WhatTheDataFolderLacks(place) + ")\n";
    text += "Start it with --data DIR to name the folder.";
    LogWarning(text);
    ReportStartupError(StartupErrorText(language, kNoDataFolder, true, looked, LogFilePath()));
}

void ReportMissingFonts(Language language) {
    std::vector<fs::path> looked;
    for (const std::string& file : fonts::OutlineFiles()) looked.push_back(PathFromUtf8(file));
    std::string text = "cannot read the font the game's text is drawn with. It looked for:\n";
    for (const fs::path& place : EachPlaceOnce(looked)) text += "  " + Utf8OfPath(place) + "\n";
    // Drops the newline that the loop leaves after the last path.
    LogWarning(text.substr(0, text.size() - 1));
    ReportStartupError(StartupErrorText(language, kNoFontFile, true, looked, LogFilePath()));
}

// The log's first line: the game, its version and when it started.
std::string LogHeading() {
    char version[16];
    std::snprintf(version, sizeof version, "%.2f", kVersionMark);
    const std::time_t now = std::time(nullptr);
    // Starts as an empty string so the heading is still valid text when localtime returns null.
    char when[32] = "";
    if (const std::tm* local = std::localtime(&now))
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", local);
    return std::string(kGameTitle) + " " + version + ", started " + when;
}

// The settings file, with the command line over it.
Settings ChosenSettings(const Options& options) {
    // Without a settings path the defaults of Settings stand, and the options still apply to them.
    Settings settings;
    const fs::path file = SettingsFilePath();
    if (!file.empty()) ReadSettingsFile(file, settings);
    if (options.fullscreen) settings.fullscreen = 1;
    // 0 means no number was given. --scale 3 asks for a window of 1920 by 1440 and whole-number
    // scaling, replacing the size from the file.
    if (options.scale > 0) {
        settings.windowWidth = options.scale * 640;
        settings.windowHeight = options.scale * 480;
        settings.scale = "whole";
    }
    if (options.fill) settings.scale = "fill";
    // 0 is a real volume and -1 stands for not given, hence the test for >= 0. A volume given here
    // lands in the settings and is written back with them at the end.
    if (options.musicVolume >= 0) settings.musicVolume = options.musicVolume;
    if (options.soundVolume >= 0) settings.soundVolume = options.soundVolume;
    if (!options.guide.empty()) settings.guide = options.guide == "on" ? 1 : 0;
    return settings;
}

// --lang, then the settings file, then the system's locale.
Language ChosenLanguage(const Options& options, const Settings& settings) {
    Language language = SystemLanguage();
    if (!options.language.empty()) {
        // ParseOptions has already refused names that LanguageFromName does not know, so this one
        // is good.
        LanguageFromName(options.language, language);
    } else if (!settings.language.empty()) {
        LanguageFromName(settings.language, language);
    }
    return language;
}

// What the platform needs of the settings: the window and the volumes.
PlayerSettings PlayerSettingsOf(const Settings& settings, bool mute) {
    PlayerSettings player;
    WindowPlacement& window = player.window;
    // Both coordinates must be set; one alone does not count as a position.
    window.placed = settings.windowX != kUnplaced && settings.windowY != kUnplaced;
    window.x = settings.windowX;
    window.y = settings.windowY;
    window.width = settings.windowWidth;
    window.height = settings.windowHeight;
    window.fullscreen = settings.fullscreen != 0;
    window.maximized = settings.maximized != 0;
    // Text other than fill or whole becomes Unchosen, which RememberWindow later leaves as it
    // found it in the settings.
    window.scale = settings.scale == "fill"    ? FrameScale::Fill
                   : settings.scale == "whole" ? FrameScale::Whole
                                               : FrameScale::Unchosen;
    // Muting changes only the platform's copy. The settings keep the real volumes, which
    // RememberVolumesAndGuide relies on.
    player.musicPercent = mute ? 0 : settings.musicVolume;
    player.soundPercent = mute ? 0 : settings.soundVolume;
    player.padMapping = settings.padMapping;
    player.guide = settings.guide != 0;
    return player;
}

// The settings with the window as it was when it closed.
void RememberWindow(Settings& settings, const WindowPlacement& window) {
    settings.windowX = window.placed ? window.x : kUnplaced;
    settings.windowY = window.placed ? window.y : kUnplaced;
    settings.windowWidth = window.width;
    settings.windowHeight = window.height;
    settings.fullscreen = window.fullscreen ? 1 : 0;
    settings.maximized = window.maximized ? 1 : 0;
    // Unchosen has no text of its own, so the scale read at the start is kept.
    if (window.scale != FrameScale::Unchosen)
        settings.scale = window.scale == FrameScale::Fill ? "fill" : "whole";
}

// The volumes the player changed in the game since `started` (a muted
// start keeps the file's volumes unless they were changed), and the Guide.
void RememberVolumesAndGuide(Settings& settings, const PlayerSettings& started, const PlayerSettings& now) {
    // Compared with the volume at the start, not with the file's. With 70 in the file and a muted
    // start, both sides are 0 and 70 is kept; if the player then sets 30, 30 is stored.
    if (now.musicPercent != started.musicPercent) settings.musicVolume = now.musicPercent;
    if (now.soundPercent != started.soundPercent) settings.soundVolume = now.soundPercent;
    settings.guide = now.guide ? 1 : 0;
}

}  // namespace

// Exit code 2 means a wrong command line; 1 means no data folder, no readable font or a GameMain
// result of -1; 0 covers the rest, --help and --version included. Those two return before the log
// is opened.
int LaunchGame(int argc, const char* const* argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        ShowCommandLineOutput("karsolde: " + error + "\n" + UsageText(), true);
        return 2;
    }
    if (options.help) {
        ShowCommandLineOutput(UsageText(), false);
        return 0;
    }
    if (options.version) {
        char version[16];
        std::snprintf(version, sizeof version, "%.2f", kVersionMark);
        ShowCommandLineOutput(std::string(kGameTitle) + " " + version + "\n", false);
        return 0;
    }

    // Each start's warnings, from here on, in the log as well.
    if (!LogFilePath().empty()) OpenProgramLog(LogFilePath(), LogHeading());
    Settings settings = ChosenSettings(options);
    const Language language = ChosenLanguage(options, settings);
    const GameFolders folders =
        FindGameFolders({options.dataFolder, options.saveFolder, RunningProgramFile()});
    if (folders.data.empty()) {
        ReportMissingData(folders, language);
        CloseProgramLog();
        return 1;
    }
    if (!fonts::OutlineFileFound()) {
        ReportMissingFonts(language);
        CloseProgramLog();
        return 1;
    }
    // Unlike missing data or fonts this does not end the start: the game runs and only saving is
    // lost.
    if (folders.saves.empty()) {
        LogWarning("there is no home folder (HOME is unset or relative and the user has no passwd "
                   "entry), so games cannot be saved; --saves DIR names a folder for them");
    }
    UseGameFolders(folders);
    // Passing an error code picks the overload of fs::absolute that reports failure through it
    // instead of throwing, so a path that cannot be resolved does not stop the start for the sake
    // of a log line.
    std::error_code unknown;
    LogNote("data: " + Utf8OfPath(fs::absolute(folders.data, unknown)) +
            "; saves: " + Utf8OfPath(folders.saves.empty() ? fs::path("(none)")
                                                           : fs::absolute(folders.saves, unknown)));

    UseLanguage(language);
    for (const auto& [binding, button] : settings.padButtons)
        BindPadButton(binding, PadButtonFromName(button));
    std::unique_ptr<Backend> backend = MakeWindowBackend();
    // Taken before the pointer is moved away below. The move hands over ownership without moving
    // the object, so the reference stays good as long as the new owner keeps the backend, which
    // must be until ClosedWindow is read after GameMain.
    const Backend& window = *backend;
    // Kept as the baseline for finding out which volumes the player changed during the game.
    const PlayerSettings started = PlayerSettingsOf(settings, options.mute);
    UseBackend(std::move(backend), started);
    // A failed start (no window) is exit status 1.
    const int exitCode = GameMain() == -1 ? 1 : 0;
    // Settings are written only after a run that had a window; a failed start leaves the file
    // untouched.
    if (exitCode == 0) {
        RememberWindow(settings, window.ClosedWindow());
        RememberVolumesAndGuide(settings, started, CurrentPlayerSettings());
        Language chosen;
        // Only a language picked in the game is stored. One given by --lang holds for this run and
        // leaves the file's choice alone.
        if (LanguageChosenInGame(chosen)) settings.language = LanguageName(chosen);
        const fs::path file = SettingsFilePath();
        if (!file.empty() && !WriteSettingsFile(file, settings))
            LogWarning("could not write the settings to " + Utf8OfPath(file));
    } else {
        ReportStartupError(StartupErrorText(language, kNoWindow, false, {}, LogFilePath()));
    }
    CloseProgramLog();
    return exitCode;
}
