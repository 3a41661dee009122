// The game's places on Windows (see platform/system/UserFolders.h). The
// zip's game is a portable folder: saves (sav\) and settings (karsolde.ini)
// stay beside the program while that folder can be written, else (Program
// Files) they go to %APPDATA%\Karsolde. A copy the installer installed (its
// uninstaller beside the program, windows/karsolde.nsi.in) keeps them in
// %APPDATA%\Karsolde, so removing it removes no save.
#include "platform/system/UserFolders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Whether a file can be made in `folder`: one is made and deleted at once.
bool IsWritableFolder(const fs::path& folder) {
    const fs::path probe = folder / (L"karsolde-write-test." + std::to_wstring(GetCurrentProcessId()));
    const HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

// Whether `folder` holds a game the installer installed.
bool IsInstalledCopy(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / L"uninstall.exe", error);
}

// Whether the game in `folder` keeps the player's files there.
bool KeepsFilesIn(const fs::path& folder) {
    return !IsInstalledCopy(folder) && IsWritableFolder(folder);
}

// %APPDATA%\Karsolde; empty when APPDATA is unset or not absolute.
fs::path RoamingFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || !fs::path(appData).is_absolute()) return {};
    return fs::path(appData) / L"Karsolde";
}

fs::path PlayerFolder() {
    const fs::path program = RunningProgramFile();
    if (!program.empty() && KeepsFilesIn(program.parent_path())) return program.parent_path();
    return RoamingFolder();
}

}  // namespace

fs::path RunningProgramFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}

fs::path PlayerDataFolder() { return PlayerFolder(); }

fs::path PlayerConfigFolder() { return PlayerFolder(); }

// The Pictures folder as Windows knows it, wherever the player or OneDrive
// moved it; empty when Windows does not tell.
fs::path PlayerPicturesFolder() {
    PWSTR path = nullptr;
    fs::path pictures;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        pictures = fs::path(path);
    CoTaskMemFree(path);
    return pictures.is_absolute() ? pictures : fs::path();
}

bool KeepsSavesInPlace(const fs::path& folder) { return KeepsFilesIn(folder); }
