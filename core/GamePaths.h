// Where the game reads its data and keeps its saves and settings.
//
// The game names its data files under "data" (e.g. "data/bmp/title.bmp") and
// its save files under "sav", both in the current directory: a source folder
// or a portable copy plays in place. An installed game finds its data beside
// its program and keeps the saves in the player's home folder. Start-up
// chooses the folders once; DataPath then puts the chosen data folder in
// front of every data file and the file screens use the chosen save folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The installed data folder relative to the folder of the program; set by the
// build from the install layout.
#ifndef KARSOLDE_DATA_FROM_PROGRAM
#define KARSOLDE_DATA_FROM_PROGRAM "../share/karsolde/data"
#endif

struct FolderSearch {
    std::string dataOption;   // --data DIR; empty when not given
    std::string savesOption;  // --saves DIR; empty when not given
    std::filesystem::path programFile;  // the running program; empty when unknown
};

struct GameFolders {
    std::filesystem::path data;   // empty when no data folder was found
    std::filesystem::path saves;  // created by the first save; empty: none can be kept
    std::vector<std::filesystem::path> looked;  // the data folders tried, in order
};

// The data folder: --data DIR (only that one when given) when it holds
// "bmp", the pictures; "data" in the current directory when it holds "bmp";
// the installed folder relative to the program. The save
// folder: --saves DIR; "sav" when the data is the current directory's
// "data" and the system keeps saves there (KeepsSavesInPlace); otherwise
// HomeSaveFolder(). The options are UTF-8.
GameFolders FindGameFolders(const FolderSearch& search);

// Why a folder of GameFolders::looked was not taken, in English for the
// message that says so: it is not there, or it lacks the pictures.
std::string WhatTheDataFolderLacks(const std::filesystem::path& folder);

// "sav" in the player's data folder (PlayerDataFolder, platform/system/UserFolders.h:
// $XDG_DATA_HOME/karsolde on Linux); empty when there is none.
std::filesystem::path HomeSaveFolder();

// "karsolde.ini" in the player's settings folder (PlayerConfigFolder:
// $XDG_CONFIG_HOME/karsolde on Linux); empty when there is none.
std::filesystem::path SettingsFilePath();
// "karsolde.log" beside it, the log of the last start
// (platform/system/ProgramLog.h); empty when there is none.
std::filesystem::path LogFilePath();

// The folder of the window's screenshots: Karsolde in the player's pictures
// folder (PlayerPicturesFolder, platform/system/UserFolders.h); empty without one.
std::filesystem::path ScreenshotFolder();

// Makes the chosen folders the game's own; an empty save folder is one where
// no save can be kept (the file screens then find no data and say that a
// save failed). Until then the data folder is "data" and no save folder is
// chosen (the file screens use "sav" in the current directory).
void UseGameFolders(const GameFolders& folders);
// Back to "data" and no chosen save folder, as before UseGameFolders.
void ForgetGameFolders();

// `path` with a leading "data" folder replaced by the chosen data folder.
std::string InDataFolder(const std::string& path);

// The save folder chosen at start-up, if any.
const std::optional<std::filesystem::path>& ChosenSaveFolder();

// The players' mission files: "missions" beside the save folder in use
// ($XDG_DATA_HOME/karsolde/missions, or "missions" in the current folder
// beside "sav"); empty when no save folder can be kept.
std::filesystem::path MissionsFolder();
