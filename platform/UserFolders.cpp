#include "platform/UserFolders.h"

#include <cstdlib>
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

// The game's folder under an XDG base folder: the variable when it holds an
// absolute path, else `fallback` under the home folder; empty without a home
// folder.
fs::path BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return fs::path(value) / "karsolde";
    const fs::path home = HomeFolder();
    return home.empty() ? fs::path() : home / fallback / "karsolde";
}

}  // namespace

fs::path RunningProgramFile() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

fs::path PlayerDataFolder() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

fs::path PlayerConfigFolder() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

bool KeepsSavesInPlace(const fs::path&) { return true; }
