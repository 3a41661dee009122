// Screenshots: 8-bit RGB PNG files through libpng's simplified interface,
// tuned for speed over size.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/system/RegularFile.h"
#include "platform/headless/Png.h"

bool WritePng(const std::string& path, const uint32_t* pixels, int w, int h) {
    if (pixels == nullptr || w <= 0 || h <= 0) return false;
    const size_t count = static_cast<size_t>(w) * h;
    std::vector<uint8_t> rgb(3 * count);
    for (size_t i = 0; i < count; ++i) {
        rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }

    FILE* file = OpenFile(path, "wb");
    if (file == nullptr) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    bool ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    ok = std::fclose(file) == 0 && ok;
    return ok;
}
