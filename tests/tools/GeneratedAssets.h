// The data folder karsolde-assets writes, generated twice per build of the
// generator and shared by every test process, with the byte helpers the
// data-folder tests read it with.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;
using testsupport::ReadFileBytes;

inline fs::path Generator() { return testsupport::BuildFolder() / "karsolde-assets"; }

inline uint32_t LE(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
    return v;
}

inline uint32_t BE(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

inline int RunGenerator(const std::string& args) {
    int status = std::system((Generator().string() + " " + args + " > /dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two runs of the generator, made once per build of it and shared by every
// test process (ctest starts one process per test): the folders are reused
// while the stamp names the same generator binary.
struct Output {
    fs::path first = fs::absolute("assets-run-1"), second = fs::absolute("assets-run-2");
};

inline const Output& Generated() {
    static Output out;
    static bool ready = false;
    if (ready) return out;
    int lock = ::open("assets.lock", O_CREAT | O_RDWR, 0644);
    ::flock(lock, LOCK_EX);
    const fs::path generator = Generator();
    std::string stamp = std::to_string(fs::file_size(generator)) + " " +
                        std::to_string(fs::last_write_time(generator).time_since_epoch().count());
    std::ifstream in("assets.stamp");
    std::string seen;
    std::getline(in, seen);
    if (seen != stamp || !fs::exists(out.first) || !fs::exists(out.second)) {
        fs::remove_all(out.first);
        fs::remove_all(out.second);
        fs::remove("assets.stamp");
        EXPECT_EQ(RunGenerator(out.first.string()), 0);
        EXPECT_EQ(RunGenerator(out.second.string()), 0);
        std::ofstream("assets.stamp") << stamp << "\n";
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    ready = true;
    return out;
}

inline fs::path Bmp(const std::string& name) { return Generated().first / "bmp" / name; }
inline fs::path Mid(const std::string& name) { return Generated().first / "mid" / name; }
inline fs::path Wav(const std::string& name) { return Generated().first / "wav" / name; }

inline const char* const kMidi[] = {"title.mid",  "field.mid",  "town1.mid",    "town2.mid",  "town3.mid",
                                    "town4.mid",  "town5.mid",  "town6.mid",    "store1.mid", "office1.mid",
                                    "guild1.mid", "customs1.mid", "win.mid",    "lose.mid"};
inline const char* const kOgg[] = {"battle1.ogg", "battle2.ogg", "battle3.ogg", "ending.ogg"};
inline const char* const kWav[] = {"coin.wav", "up.wav", "collect.wav"};
