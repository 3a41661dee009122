// karsolde-icons DIR ID [SIZE...]: the game's icon as PNG files, one per
// DIR/NxN/apps/ID.png (the hicolor theme's layout), in the sizes given or
// else in those a desktop asks for.
// Exit codes: 0 written, 1 a file could not be written, 2 wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/render/GameIcon.h"
#include "platform/headless/Png.h"

namespace fs = std::filesystem;

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool WriteIcon(const fs::path& file, int size) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const std::vector<uint32_t> pixels = DrawGameIcon(size);
    return WritePng(file.string(), pixels.data(), size, size);
}

}  // namespace

int main(int argc, char** argv) {
    bool usage = argc < 3;
    std::vector<int> sizes(std::begin(kIconSizes), std::end(kIconSizes));
    if (argc > 3) sizes.clear();
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 4096) usage = true;
        sizes.push_back(int(size));
    }
    if (usage) {
        std::fprintf(stderr, "usage: karsolde-icons DIR ID [SIZE...]\n");
        return 2;
    }
    for (int size : sizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = fs::path(argv[1]) / folder / "apps" / (std::string(argv[2]) + ".png");
        if (!WriteIcon(file, size)) {
            std::fprintf(stderr, "karsolde-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
