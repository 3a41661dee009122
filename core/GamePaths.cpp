/*
 * Decides where data and saves lie and maps the game's own path names into the chosen folders.
 * FindGameFolders only searches and reports; UseGameFolders stores its result in two variables
 * here, which InDataFolder, ChosenSaveFolder and MissionsFolder read. The home, settings, log and
 * screenshot paths do not depend on that choice.
 */
#include "core/GamePaths.h"

#include <system_error>

#include "platform/system/PathText.h"
#include "platform/system/UserFolders.h"
#include "core/Constants.h"

namespace fs = std::filesystem;

namespace {

std::string chosenData = kDataFolder;
// No value means nothing was chosen yet; an empty path means that no save can be kept.
std::optional<fs::path> chosenSaves;

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // no folder.
    return fs::is_directory(path, error);
}

// A data folder is the game's when it holds the game's pictures: a folder
// of another name or purpose would run with blank screens.
fs::path PictureFolderIn(const fs::path& data) { return data / fs::path(kImageFolder).filename(); }
bool HoldsPictures(const fs::path& data) { return IsFolder(PictureFolderIn(data)); }

// `name` under `base`; empty when `base` is.
fs::path Under(const fs::path& base, const fs::path& name) { return base.empty() ? base : base / name; }

}  // namespace

fs::path ScreenshotFolder() { return Under(PlayerPicturesFolder(), "Karsolde"); }

GameFolders FindGameFolders(const FolderSearch& search) {
    GameFolders found;
    bool portable = false;
    if (!search.dataOption.empty()) {
        const fs::path data = PathFromUtf8(search.dataOption);
        found.looked.push_back(data);
        // There is no fallback from a given option: data stays empty, and looked tells which
        // folder was tried.
        if (HoldsPictures(data)) found.data = data;
    } else {
        // The menu starts the game in the home folder: a "data" folder there
        // counts only when it holds the game's pictures.
        found.looked.push_back(kDataFolder);
        if (HoldsPictures(kDataFolder)) {
            found.data = kDataFolder;
            portable = true;
        } else if (!search.programFile.empty()) {
            // With the default setting, /usr/bin/karsolde leads to /usr/share/karsolde/data.
            const fs::path installed =
                (search.programFile.parent_path() / KARSOLDE_DATA_FROM_PROGRAM).lexically_normal();
            found.looked.push_back(installed);
            if (IsFolder(installed)) found.data = installed;
        }
    }

    // portable is set only by the search without --data, so a folder named by that option never
    // brings "sav" into use.
    if (!search.savesOption.empty()) found.saves = PathFromUtf8(search.savesOption);
    else if (portable && KeepsSavesInPlace(".")) found.saves = kSaveFolder;
    else found.saves = HomeSaveFolder();
    return found;
}

std::string WhatTheDataFolderLacks(const fs::path& folder) {
    if (!IsFolder(folder)) return "there is no folder there";
    return "it has no " + Utf8OfPath(PictureFolderIn(folder).filename()) +
           " folder of the game's pictures";
}

fs::path HomeSaveFolder() { return Under(PlayerDataFolder(), kSaveFolder); }

fs::path SettingsFilePath() { return Under(PlayerConfigFolder(), "karsolde.ini"); }

fs::path LogFilePath() { return Under(PlayerConfigFolder(), "karsolde.log"); }

void UseGameFolders(const GameFolders& folders) {
    chosenData = Utf8OfPath(folders.data);
    chosenSaves = folders.saves;
}

void ForgetGameFolders() {
    chosenData = kDataFolder;
    chosenSaves.reset();
}

std::string InDataFolder(const std::string& path) {
    const std::string data = kDataFolder;
    // The character after the prefix must end the folder name: "data/bmp" matches, "database" does
    // not.
    const bool underData = path.compare(0, data.size(), data) == 0 &&
                           (path.size() == data.size() || path[data.size()] == kPathSeparator);
    return underData ? chosenData + path.substr(data.size()) : path;
}

const std::optional<fs::path>& ChosenSaveFolder() { return chosenSaves; }

fs::path MissionsFolder() {
    fs::path saves = chosenSaves.value_or(kSaveFolder);
    if (saves.empty()) return saves;
    // "DIR/" has "DIR" as its parent, so without this step the missions would land inside the save
    // folder.
    if (!saves.has_filename()) saves = saves.parent_path();  // "DIR/"
    return saves.parent_path() / kMissionsFolder;
}
