// Opening files by their UTF-8 names; data and save files for reading. Only a regular file is ever
// read: a named pipe, device or folder in place of a picture, a sound or a
// save slot is treated as unreadable, and looking at it never blocks.
#pragma once

#include <cstdio>
#include <string>

// Opens `path` for binary reading when it names a regular file (after
// following links); nullptr otherwise. The caller closes the stream.
std::FILE* OpenRegularFile(const std::string& path);

// std::fopen for a UTF-8 file name, whatever the system's code page.
std::FILE* OpenFile(const std::string& path, const char* mode);

// True when `path` names a regular file that can be opened for reading.
bool IsReadableRegularFile(const std::string& path);
