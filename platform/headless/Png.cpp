// Screenshots and the tools' pictures as PNG files: the one encoder
// (platform/formats/PngEncoder), written whole.
#include "platform/headless/Png.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/formats/PngEncoder.h"
#include "platform/system/RegularFile.h"

bool WritePng(const std::string& path, const uint32_t* pixels, int w, int h) {
    if (pixels == nullptr || w <= 0 || h <= 0) return false;
    const std::vector<unsigned char> png = EncodePng(pixels, w, h);
    FILE* file = OpenFile(path, "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
