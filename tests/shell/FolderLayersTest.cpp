// The game's folders form a straight chain, each using only itself and the
// folders below it: platform < ui < core < content < battle < screens < shell.
// An include that points upward would tie a lower library to a higher one
// (and the link order with it), so every source file is read for them. The
// game never uses the tools' or the tests' code, and what every test program
// shares (tests/support) stands on the platform alone, so any test folder
// may use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kChain = {"platform", "ui", "core", "content", "battle", "screens", "shell"};

int Layer(const std::string& folder) {
    for (size_t i = 0; i < kChain.size(); ++i) {
        if (kChain[i] == folder) return static_cast<int>(i);
    }
    return -1;
}

// Every source file of a folder, its backend subfolders (platform/sdl/,
// platform/headless/) included.
std::vector<fs::path> SourceFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KARSOLDE_SOURCE_DIR) / folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

// The folder of a source file below the source tree, e.g. "platform/sdl".
std::string FolderOf(const fs::path& file) {
    return file.parent_path().lexically_relative(KARSOLDE_SOURCE_DIR).generic_string();
}

TEST(FolderLayers, NoIncludePointsFromALowerFolderToAHigherOne) {
    const std::regex include("^\\s*#\\s*include\\s+\"([a-z]+)/");
    int files = 0;
    for (const std::string& folder : kChain) {
        for (const fs::path& file : SourceFiles(folder)) {
            ++files;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const int used = Layer(match[1]);
                if (used < 0) continue;  // tools/, tests/: see below
                EXPECT_LE(used, Layer(folder))
                    << FolderOf(file) << "/" << file.filename().string() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0) << "the sources were not found";
}

// Every #include "..." of a file: its line number and the path included.
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file) {
    static const std::regex include("^\\s*#\\s*include\\s+\"([^\"]+)\"");
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, include)) found.emplace_back(number, match[1]);
    }
    return found;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// The shared platform's rooms: every layer above may use them, as it may the
// platform's own headers. The platform's other subfolders are its backends
// and each system's forms.
const std::vector<std::string> kPlatformRooms = {"platform/render", "platform/text", "platform/system",
                                                 "platform/formats"};
bool InSharedPlatform(const std::string& folder) {
    return folder == "platform" ||
           std::find(kPlatformRooms.begin(), kPlatformRooms.end(), folder) != kPlatformRooms.end();
}

TEST(FolderLayers, TheGameIncludesNeitherToolsNorTests) {
    for (const std::string& folder : kChain) {
        for (const fs::path& file : SourceFiles(folder)) {
            for (const auto& [number, path] : QuotedIncludes(file)) {
                EXPECT_FALSE(StartsWith(path, "tools/") || StartsWith(path, "tests/"))
                    << FolderOf(file) << "/" << file.filename().string() << ":" << number << ": "
                    << path;
            }
        }
    }
}

TEST(FolderLayers, TheTestsSharedPartUsesOnlyThePlatformAndItself) {
    int files = 0;
    for (const fs::path& file : SourceFiles("tests/support")) {
        ++files;
        for (const auto& [number, path] : QuotedIncludes(file)) {
            const bool own = StartsWith(path, "tests/support/");
            // The shared platform's headers, not its backends'.
            const bool platform = InSharedPlatform(fs::path(path).parent_path().generic_string());
            EXPECT_TRUE(own || platform)
                << "tests/support/" << file.filename().string() << ":" << number << ": " << path;
        }
    }
    EXPECT_GT(files, 0) << "tests/support was not found";
}

// A backend is chosen by the program that links it: the shared platform and
// the game reach it only through the Backend interface, and one backend
// never includes another. platform/posix/ and platform/windows/ are no
// backends: they hold each system's forms of files of the shared platform and
// of the SDL backend, so they may include the SDL backend's headers.
TEST(FolderLayers, OnlyABackendIncludesItsOwnFolder) {
    const std::regex include("^\\s*#\\s*include\\s+\"(platform/[a-z]+)/");
    int backendFiles = 0;
    for (const std::string& folder : kChain) {
        for (const fs::path& file : SourceFiles(folder)) {
            const std::string own = FolderOf(file);
            if (own.rfind("platform/", 0) == 0 && !InSharedPlatform(own)) ++backendFiles;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                if (InSharedPlatform(match[1].str())) continue;
                const bool systemForm = own == "platform/posix" || own == "platform/windows";
                if (systemForm && match[1].str() == "platform/sdl") continue;
                EXPECT_EQ(match[1].str(), own)
                    << own << "/" << file.filename().string() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(backendFiles, 0) << "the backend folders were not found";
}

}  // namespace
