// Reading a whole file up to a limit: the file's own bytes at or under the
// limit, the first limit + 1 bytes past it, and at once nothing from what is
// no regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/WholeFile.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;
using namespace testsupport;

TEST(WholeFile, AFileUpToTheLimitIsReadWholeAndALongerOneIsRefused) {
    const fs::path folder = ScratchFolder();
    constexpr size_t kLimit = 5000;  // more than one first guess of the buffer
    struct Case {
        size_t size;
        FileReading expected;
        size_t kept;
    };
    const Case cases[] = {
        {0, FileReading::Read, 0},
        {1, FileReading::Read, 1},
        {kLimit - 1, FileReading::Read, kLimit - 1},
        {kLimit, FileReading::Read, kLimit},
        {kLimit + 1, FileReading::TooLarge, kLimit + 1},
        {10 * kLimit, FileReading::TooLarge, kLimit + 1},
    };
    for (const Case& c : cases) {
        std::string written(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i) written[i] = static_cast<char>('a' + i % 26);
        const fs::path file = folder / ("f" + std::to_string(c.size));
        WriteFile(file, written);
        std::string text = "left over";
        EXPECT_EQ(ReadWholeFile(file.string(), kLimit, text), c.expected) << c.size;
        EXPECT_EQ(text, written.substr(0, c.kept)) << c.size;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(ReadWholeFile(file.string(), kLimit, bytes), c.expected) << c.size;
        EXPECT_EQ(bytes.size(), c.kept) << c.size;
    }
}

TEST(WholeFile, WhatIsNoRegularFileIsUnreadableAtOnce) {
    const fs::path folder = ScratchFolder();
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody ever writes it: a read would wait for ever
    fs::create_directory(folder / "folder");
    for (const fs::path& path : {fifo, folder / "folder", folder / "missing"}) {
        std::vector<char> bytes(3, 'x');
        EXPECT_EQ(ReadWholeFile(path.string(), 100, bytes), FileReading::Unreadable) << path;
        EXPECT_TRUE(bytes.empty()) << path;
    }
}
