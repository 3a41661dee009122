// The game's folders form a straight chain, each using only itself and the
// folders below it: platform < ui < core < content < battle < town < shell.
// An include that points upward would tie a lower library to a higher one
// (and the link order with it), so every source file is read for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kChain = {"platform", "ui", "core", "content", "battle", "town", "shell"};

int Layer(const std::string& folder) {
    for (size_t i = 0; i < kChain.size(); ++i) {
        if (kChain[i] == folder) return static_cast<int>(i);
    }
    return -1;
}

TEST(FolderLayers, NoIncludePointsFromALowerFolderToAHigherOne) {
    const std::regex include("^\\s*#\\s*include\\s+\"([a-z]+)/");
    int files = 0;
    for (const std::string& folder : kChain) {
        for (const auto& entry : fs::directory_iterator(fs::path(KARSOLDE_SOURCE_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const int used = Layer(match[1]);
                if (used < 0) continue;  // tools/, tests/: never included by the game
                EXPECT_LE(used, Layer(folder)) << folder << "/" << name << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0) << "the sources were not found";
}

}  // namespace
