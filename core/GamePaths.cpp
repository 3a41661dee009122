#include "core/GamePaths.h"

#include <fstream>
#include <sstream>
#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "core/Constants.h"

namespace fs = std::filesystem;

namespace {

std::string chosenData = kDataFolder;
std::optional<fs::path> chosenSaves;

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsAbsolute(const char* path) { return path != nullptr && fs::path(path).is_absolute(); }

// $HOME when it is absolute, else the user's passwd entry; empty when neither
// names one (a relative home would put the saves wherever the game started).
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && IsAbsolute(entry->pw_dir) ? fs::path(entry->pw_dir) : fs::path();
}

// An XDG base folder: the variable when it holds an absolute path, else
// `fallback` under the home folder; empty without a home folder.
fs::path BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return value;
    const fs::path home = HomeFolder();
    return home.empty() ? fs::path() : home / fallback;
}

// `name` under `base`; empty when `base` is.
fs::path Under(const fs::path& base, const fs::path& name) { return base.empty() ? base : base / name; }

}  // namespace

fs::path PicturesFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream lines(text);
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty()) return {};
            value = home.string() + value.substr(5);
        }
        return fs::path(value).is_absolute() ? fs::path(value) : fs::path();
    }
    return {};
}

fs::path ScreenshotFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (IsAbsolute(pictures)) return fs::path(pictures) / "Karsolde";
    const fs::path home = HomeFolder();
    const fs::path dirs = Under(BaseFolder("XDG_CONFIG_HOME", ".config"), "user-dirs.dirs");
    if (!dirs.empty()) {
        std::ifstream file(dirs);
        std::ostringstream text;
        text << file.rdbuf();
        const fs::path named = PicturesFromUserDirs(text.str(), home);
        if (!named.empty()) return named / "Karsolde";
    }
    return home.empty() ? home : home / "Pictures" / "Karsolde";
}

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

    if (!search.savesOption.empty()) found.saves = search.savesOption;
    else if (portable) found.saves = kSaveFolder;
    else found.saves = HomeSaveFolder();
    return found;
}

fs::path HomeSaveFolder() {
    return Under(BaseFolder("XDG_DATA_HOME", ".local/share"), fs::path("karsolde") / kSaveFolder);
}

fs::path SettingsFilePath() {
    return Under(BaseFolder("XDG_CONFIG_HOME", ".config"), fs::path("karsolde") / "karsolde.ini");
}

fs::path RunningProgramFile() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

void UseGameFolders(const GameFolders& folders) {
    chosenData = folders.data.string();
    chosenSaves = folders.saves;
}

void ForgetGameFolders() {
    chosenData = kDataFolder;
    chosenSaves.reset();
}

std::string InDataFolder(const std::string& path) {
    const std::string data = kDataFolder;
    const bool underData = path.compare(0, data.size(), data) == 0 &&
                           (path.size() == data.size() || path[data.size()] == kPathSeparator);
    return underData ? chosenData + path.substr(data.size()) : path;
}

const std::optional<fs::path>& ChosenSaveFolder() { return chosenSaves; }
