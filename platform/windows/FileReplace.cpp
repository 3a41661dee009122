// Replacing a file whole on Windows (see platform/FileReplace.h): a
// temporary file of a new name beside it, written through to the disk, then
// moved over the old one in one step.
#include "platform/FileReplace.h"

#include <windows.h>
// windows.h names its own ReplaceFileW ReplaceFile.
#undef ReplaceFile

#include <atomic>
#include <string>

namespace {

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
        name = file + L".tmp." + std::to_wstring(GetCurrentProcessId()) + L"." +
               std::to_wstring(count++) + L"." + std::to_wstring(GetTickCount64());
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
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
