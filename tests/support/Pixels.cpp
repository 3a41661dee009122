/*
 * Decodes a PNG shot into a Picture whose pixel count is always a whole screen's, so on-screen
 * lookups stay in bounds.
 */
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/PngReader.h"

namespace testsupport {

Picture ReadShot(const std::filesystem::path& file) {
    Picture shot;
    const bool decoded = pngreader::Decode(ReadFileBytes(file), shot.w, shot.h, shot.pixels);
    EXPECT_TRUE(decoded) << file;
    if (shot.pixels.size() != static_cast<size_t>(kScreenWidth * kScreenHeight)) {
        // A failed decode is already reported, so only a wrong size is added here.
        if (decoded) ADD_FAILURE() << file << " is not a whole screen";
        shot.w = kScreenWidth;
        shot.h = kScreenHeight;
        shot.pixels.assign(static_cast<size_t>(kScreenWidth * kScreenHeight), 0);
    }
    return shot;
}

}  // namespace testsupport
