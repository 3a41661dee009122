/*
 * Reads in one pass into a buffer sized from the file's end position, which is only a hint: the
 * reads themselves decide how much there is. With limit 10, a 4-byte file gets a 5-byte buffer and
 * stops at 4, while a 12-byte file fills 11 and is too large.
 */
#include "platform/system/WholeFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/system/RegularFile.h"

template <class Bytes>
FileReading ReadWholeFile(const std::string& path, size_t limit, Bytes& bytes) {
    bytes.clear();
    std::FILE* in = OpenRegularFile(path);
    if (in == nullptr) return FileReading::Unreadable;
    size_t expected = 0;
    if (std::fseek(in, 0, SEEK_END) == 0) {
        const long end = std::ftell(in);
        if (end > 0) expected = std::min(static_cast<size_t>(end), limit);
    }
    if (std::fseek(in, 0, SEEK_SET) != 0) {
        std::fclose(in);
        return FileReading::Failed;
    }
    // One byte more than expected, to see the end of the file.
    bytes.resize(expected + 1);
    size_t got = 0;
    for (;;) {
        got += std::fread(bytes.data() + got, 1, bytes.size() - got, in);
        // A short read means the end or an error; ferror tells them apart below.
        if (got < bytes.size() || bytes.size() > limit) break;
        bytes.resize(std::min(limit + 1, 2 * bytes.size()));
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    bytes.resize(got);
    if (failed) return FileReading::Failed;
    return got > limit ? FileReading::TooLarge : FileReading::Read;
}

// The template's body is visible only here, so another buffer type needs its own line.
template FileReading ReadWholeFile(const std::string&, size_t, std::string&);
template FileReading ReadWholeFile(const std::string&, size_t, std::vector<char>&);
template FileReading ReadWholeFile(const std::string&, size_t, std::vector<uint8_t>&);
