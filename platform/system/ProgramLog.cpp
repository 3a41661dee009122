/*
 * Keeps one log stream with its byte count and full flag, which the functions here share. Opening
 * closes an earlier log and resets the count; warnings and notes then pass through one line
 * writer, which does nothing while no log is open.
 */
#include "platform/system/ProgramLog.h"

#include <cstdio>
#include <system_error>

#include "platform/system/PathText.h"
#include "platform/system/RegularFile.h"

namespace fs = std::filesystem;

namespace {

std::FILE* logFile = nullptr;
size_t logBytes = 0;
bool logFull = false;

void WriteLine(const std::string& line) {
    if (logFile == nullptr || logFull) return;
    // The 1 is the newline. Once one line would pass the limit, shorter ones that would still fit
    // are dropped too.
    if (logBytes + line.size() + 1 > kMaxLogBytes) {
        std::fputs("karsolde: further messages are left out of this log\n", logFile);
        logFull = true;
    } else {
        std::fputs(line.c_str(), logFile);
        std::fputc('\n', logFile);
        logBytes += line.size() + 1;
    }
    // A program that ends by a crash or a kill keeps what it wrote.
    std::fflush(logFile);
}

}  // namespace

void OpenProgramLog(const fs::path& file, const std::string& firstLine) {
    CloseProgramLog();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::file_status status = fs::status(file, error);
    // Checked before opening, since opening a pipe for writing can block; a missing file passes.
    if (fs::exists(status) && !fs::is_regular_file(status)) return;
    logFile = OpenFile(Utf8OfPath(file), "w");
    logBytes = 0;
    logFull = false;
    WriteLine(firstLine);
}

void CloseProgramLog() {
    if (logFile != nullptr) std::fclose(logFile);
    logFile = nullptr;
}

void LogWarning(const std::string& text) {
    const std::string line = "karsolde: " + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    WriteLine(line);
}

void LogNote(const std::string& text) { WriteLine(text); }
