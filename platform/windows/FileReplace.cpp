// Replacing a file whole on Windows (see platform/system/FileReplace.h): a
// temporary file of a new name beside it, written through to the disk, then
// moved over the old one in one step.
#include "platform/system/FileReplace.h"

#include <windows.h>
// windows.h names its own ReplaceFileW ReplaceFile.
#undef ReplaceFile

#include <atomic>
#include <string>

#include "platform/windows/WideText.h"

namespace {

constexpr const wchar_t* kTemporaryMark = L".tmp.";

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Creates a temporary file no other writer has: the process, a count and the
// clock in its name, and CREATE_NEW refuses a name that is taken.
HANDLE CreateTemporary(const std::wstring& file, std::wstring& name) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = file + kTemporaryMark + std::to_wstring(GetCurrentProcessId()) + L"." +
               std::to_wstring(count++) + L"." + std::to_wstring(GetTickCount64());
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

// True when `entry` is a name CreateTemporary gives a temporary file of
// `name`: the mark, then three numbers between dots.
bool IsTemporaryOf(const std::wstring& entry, const std::wstring& name) {
    const std::wstring start = name + kTemporaryMark;
    if (entry.size() <= start.size() || entry.compare(0, start.size(), start) != 0) return false;
    int numbers = 0;
    bool inNumber = false;
    for (size_t i = start.size(); i < entry.size(); ++i) {
        if (entry[i] >= L'0' && entry[i] <= L'9') {
            if (!inNumber) ++numbers;
            inNumber = true;
        } else if (entry[i] == L'.' && inNumber) {
            inNumber = false;
        } else {
            return false;
        }
    }
    return inNumber && numbers == 3;
}

}  // namespace

// A writer's temporary file is open without sharing until it is renamed or
// removed, so deleting it fails while its writer lives; the system closes a
// killed process's files. The rest covers the moment between the closing
// and the renaming.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            std::span<const std::string> names) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    const unsigned long long stale = static_cast<unsigned long long>(kStaleSeconds) * 10000000ull;
    const std::filesystem::path place = folder.empty() ? std::filesystem::path(L".") : folder;
    for (const std::string& utf8 : names) {
        const std::wstring name = WideOf(utf8);
        WIN32_FIND_DATAW found;
        const std::filesystem::path pattern = place / (name + kTemporaryMark + L"*");
        const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                   FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;
            if ((found.dwFileAttributes & notPlain) != 0 || !IsTemporaryOf(found.cFileName, name))
                continue;
            if (ticks(now) < ticks(found.ftLastWriteTime) + stale) continue;
            DeleteFileW((place / found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::string name = Utf8Of(file.filename().native());
    RemoveStaleTemporaries(file.parent_path(), std::span(&name, 1));
    std::wstring temporary;
    const HANDLE handle = CreateTemporary(file.native(), temporary);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(handle, bytes) && FlushFileBuffers(handle);
    written = CloseHandle(handle) && written;
    if (!written || !MoveFileExW(temporary.c_str(), file.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}
