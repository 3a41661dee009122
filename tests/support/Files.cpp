/*
 * Moves whole files in binary and hands out empty test folders; a failed read or write is a
 * non-fatal failure of the running test, so callers carry on with what they get.
 */
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    // The last read usually falls short and sets failbit, yet its bytes count: 70000 bytes come as
    // 65536, then 4464, and a read of none ends the loop.
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, in.gcount());
    if (!in.is_open() || in.bad() || fs::is_directory(file)) {
        ADD_FAILURE() << "cannot read " << file;
        return "";
    }
    return bytes;
}

std::vector<uint8_t> ReadFileBytes(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so fail() catches a late write error too.
    out.close();
    EXPECT_FALSE(out.fail()) << "cannot write " << file;
}

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

fs::path ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    EXPECT_NE(info, nullptr) << "a scratch folder belongs to a running test";
    std::string name = info != nullptr
                           ? std::string(info->test_suite_name()) + "." + info->name()
                           : "no-test";
    for (char& c : name) {
        if (c == '/') c = '-';  // parameterised tests: Prefix/Suite.Test/0
    }
    const fs::path folder = fs::current_path() / "scratch" / name;
    // A second call in one test empties the folder the first returned.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace testsupport
