/*
 * Works out where the game reads its data and keeps its saves and settings, from the command line
 * values, the environment and the user's passwd entry. FindGameFolders only searches;
 * UseGameFolders then stores the result in two variables that InDataFolder and ChosenSaveFolder
 * answer from. Until UseGameFolders has run, InDataFolder returns each path unchanged and no save
 * folder is chosen.
 */
#include "shell/GamePaths.h"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "shell/Constants.h"

namespace fs = std::filesystem;

namespace {

std::string chosenData = kDataFolder;
std::optional<fs::path> chosenSaves;

// The error_code form keeps this from throwing: a path that is missing or cannot be examined
// counts as no folder.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

// An XDG base folder: the variable when it holds an absolute path, else
// `fallback` under the home folder.
fs::path BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value != nullptr && fs::path(value).is_absolute()) return value;
    return HomeFolder() / fallback;
}

}  // namespace

// A folder named by the data option is the sole candidate: if it does not exist, `data` stays
// empty and no other place is tried. `looked` gathers the places tried, for the error message.
GameFolders FindGameFolders(const FolderSearch& search) {
    GameFolders found;
    bool portable = false;
    if (!search.dataOption.empty()) {
        found.looked.push_back(search.dataOption);
        if (IsFolder(search.dataOption)) found.data = search.dataOption;
    } else {
        // The menu starts the game in the home folder: a "data" folder there
        // counts only when it holds the game's pictures.
        found.looked.push_back(kDataFolder);
        if (IsFolder(kImageFolder)) {
            found.data = kDataFolder;
            portable = true;
        } else if (!search.programFile.empty()) {
            const fs::path installed =
                (search.programFile.parent_path() / KARSOLDE_DATA_FROM_PROGRAM).lexically_normal();
            found.looked.push_back(installed);
            if (IsFolder(installed)) found.data = installed;
        }
    }

    // Saves stay beside the data only when ./data was picked by the search; with a data option
    // they go under the home folder.
    if (!search.savesOption.empty()) found.saves = search.savesOption;
    else if (portable) found.saves = kSaveFolder;
    else found.saves = HomeSaveFolder();
    return found;
}

fs::path HomeSaveFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share") / "karsolde" / kSaveFolder; }

fs::path SettingsFilePath() {
    return BaseFolder("XDG_CONFIG_HOME", ".config") / "karsolde" / "karsolde.ini";
}

// An empty result makes FindGameFolders skip the installed data folder.
fs::path RunningProgramFile() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

void UseGameFolders(const GameFolders& folders) {
    chosenData = folders.data.string();
    chosenSaves.reset();
    if (!folders.saves.empty()) chosenSaves = folders.saves;
}

// The separator check keeps similar names apart: with kDataFolder as "data", "data/a.png" moves to
// the chosen folder but "database/a.png" is returned as it is.
std::string InDataFolder(const std::string& path) {
    const std::string data = kDataFolder;
    const bool underData = path.compare(0, data.size(), data) == 0 &&
                           (path.size() == data.size() || path[data.size()] == kPathSeparator);
    return underData ? chosenData + path.substr(data.size()) : path;
}

const std::optional<fs::path>& ChosenSaveFolder() { return chosenSaves; }
