#include "platform/system/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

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

// The game's own folder under an XDG base folder; empty when that is.
fs::path GameFolder(const char* variable, const char* fallback) {
    const fs::path base = BaseFolder(variable, fallback);
    return base.empty() ? base : base / "karsolde";
}

}  // namespace

fs::path RunningProgramFile() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

fs::path PlayerDataFolder() { return GameFolder("XDG_DATA_HOME", ".local/share"); }

fs::path PlayerConfigFolder() { return GameFolder("XDG_CONFIG_HOME", ".config"); }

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

fs::path PlayerPicturesFolder() {
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    if (IsAbsolute(pictures)) return pictures;
    const fs::path home = HomeFolder();
    const fs::path config = BaseFolder("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        std::ifstream file(config / "user-dirs.dirs");
        std::ostringstream text;
        text << file.rdbuf();
        const fs::path named = PicturesFromUserDirs(text.str(), home);
        if (!named.empty()) return named;
    }
    return home.empty() ? home : home / "Pictures";
}

bool KeepsSavesInPlace(const fs::path&) { return true; }
