// The program's warnings and start-up errors, for the player and for a bug
// report: each goes to standard error as "karsolde: TEXT" and, once the log
// is open, into the log file (karsolde.log beside the settings), which each
// start of the game writes anew. A Windows player has no console: the log is
// what there is to read and to attach.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The most the log file holds: a start that warns on and on (a damaged
// file read again and again, a failing disk) never fills the disk. Past it
// one line says that what follows was left out.
inline constexpr size_t kMaxLogBytes = 64 * 1024;

// Starts the log file afresh at `file`, its folder made if need be, with a
// first line naming the program; nothing is logged to a file when it cannot
// be written or something other than a regular file is in its place (it is
// never followed into a pipe or device).
void OpenProgramLog(const std::filesystem::path& file, const std::string& firstLine);
// Closes the log file; warnings then go to standard error alone.
void CloseProgramLog();

// A warning or an error: standard error and the log.
void LogWarning(const std::string& text);
// A fact worth having in a bug report (the renderer chosen, the folders in
// use): the log alone.
void LogNote(const std::string& text);
