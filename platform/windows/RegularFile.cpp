// Opening files on Windows (see platform/system/RegularFile.h): by their UTF-16
// names, and for reading only what is a file on a disk (never a device such
// as CON or a pipe).
#include "platform/system/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/windows/WideText.h"

std::FILE* OpenRegularFile(const std::string& path) {
    // Others may read, write, or replace the file while it is open (a save
    // being replaced by another instance of the game).
    const HANDLE handle = CreateFileW(WideOf(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) _close(fd);
    return file;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    std::string plain = mode;
    const size_t exclusive = plain.find('x');
    if (exclusive == std::string::npos) return _wfopen(WideOf(path).c_str(), WideOf(mode).c_str());
    // The C library of Windows knows no "x": the file is made here, or not
    // at all when it exists, and handed to a stream of the other letters.
    plain.erase(exclusive, 1);
    const HANDLE handle = CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, plain.c_str());
    if (file == nullptr) _close(fd);
    return file;
}

bool IsReadableRegularFile(const std::string& path) {
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}
