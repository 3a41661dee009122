#include "platform/system/FileReplace.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A temporary file is its file's name, this mark and mkstemp's six letters.
constexpr const char* kTemporaryMark = ".tmp.";
constexpr size_t kUniqueLetters = 6;

bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Flushes the folder's entries, so the rename itself survives a power cut.
// Some file systems refuse to flush a folder; the file is in place anyway.
void FlushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// True when `entry` is a name ReplaceFile gives a temporary file of `name`.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string start = name + kTemporaryMark;
    if (entry.size() != start.size() + kUniqueLetters || entry.compare(0, start.size(), start) != 0)
        return false;
    for (size_t i = start.size(); i < entry.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    }
    return true;
}

// Removes the temporary file when no writer holds its lock and it has
// rested for kStaleSeconds: the rest covers the moment between a writer
// making its file and locking it, and a system without locks.
void RemoveIfStale(const fs::path& path, std::time_t now) {
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid())
        return;
    if (named.st_mtime > now - kStaleSeconds) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& folder, std::span<const std::string> names) {
    std::error_code error;
    const std::time_t now = std::time(nullptr);
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
         !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        for (const std::string& name : names) {
            if (IsTemporaryOf(entry, name)) RemoveIfStale(it->path(), now);
        }
    }
}

bool ReplaceFile(const fs::path& file, std::string_view bytes) {
    const std::string name = file.filename().string();
    RemoveStaleTemporaries(file.parent_path(), std::span(&name, 1));

    // mkstemp makes the name unique and opens it exclusively: two writers of
    // one file never share (or empty) each other's temporary file.
    std::string pattern = file.string() + kTemporaryMark + std::string(kUniqueLetters, 'X');
    std::vector<char> unique(pattern.begin(), pattern.end());
    unique.push_back('\0');
    const int fd = ::mkstemp(unique.data());
    if (fd < 0) return false;
    const std::string temporary(unique.data());
    // Locked until it is renamed or removed, through a second descriptor
    // that outlives the closing of the first: the file is never taken for
    // one a killed writer left (a file system without locks only lets the
    // file's age tell).
    ::flock(fd, LOCK_EX | LOCK_NB);
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);

    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    const bool replaced = written && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!replaced) ::unlink(temporary.c_str());
    if (held >= 0) ::close(held);
    if (replaced) FlushFolder(file.parent_path());
    return replaced;
}
