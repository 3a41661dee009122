// karsolde-icons DIR ID: the game's icon as PNG files in the sizes a desktop
// asks for, one per DIR/NxN/apps/ID.png (the hicolor theme's layout).
// Exit codes: 0 written, 1 a file could not be written, 2 wrong arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/GameIcon.h"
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: karsolde-icons DIR ID\n");
        return 2;
    }
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = fs::path(argv[1]) / folder / "apps" / (std::string(argv[2]) + ".png");
        if (!WriteIcon(file, size)) {
            std::fprintf(stderr, "karsolde-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
