// Reading screenshots back in tests, through libpng: the file must be an
// 8-bit RGB PNG; any fault in it (signature, chunk CRCs, zlib stream) fails.
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

namespace pngreader {

// Decodes an 8-bit RGB PNG into 0x00RRGGBB pixels.
inline bool Decode(const std::vector<uint8_t>& file, int& w, int& h, std::vector<uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    if (image.format != PNG_FORMAT_RGB) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    w = int(image.width);
    h = int(image.height);
    pixels.assign(size_t(w) * h, 0);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
    return true;
}

}  // namespace pngreader
