// Whole files in tests, and the scratch folder of each test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

// Every byte of `file`. A file that cannot be opened or read through fails the
// running test (and reads as nothing): a check never passes on a missing file.
std::string ReadFile(const fs::path& file);
std::vector<uint8_t> ReadFileBytes(const fs::path& file);

// Replaces `file` with `bytes`; a write that does not happen fails the running test.
void WriteFile(const fs::path& file, const std::string& bytes);
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes);

// A folder of the running test's own, empty: scratch/SUITE.TEST below the
// current folder (each test program runs in its own folder under
// build/testwork/, and CTest runs its tests side by side there).
fs::path ScratchFolder();

}  // namespace testsupport
