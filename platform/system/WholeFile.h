// Reading a whole file of at most a given size, as every reader of the
// player's and the data's files does. Only a regular file is read (see
// RegularFile.h), so a named pipe or a device never blocks, and a huge file
// costs no more than the limit.
#pragma once

#include <cstddef>
#include <string>

enum class FileReading {
    Read,        // the whole file, at most the limit
    Unreadable,  // missing, not a regular file, or not to be opened
    Failed,      // a read error part way
    TooLarge,    // longer than the limit: the buffer holds its first limit + 1 bytes
};

// Reads the regular file `path` into `bytes` (a std::string, or a
// std::vector of char or uint8_t). The buffer is sized by the file, grown
// only when the file grows meanwhile, and never past `limit` + 1 bytes.
template <class Bytes>
FileReading ReadWholeFile(const std::string& path, size_t limit, Bytes& bytes);
