// Screenshots: the PNG writer's files decode back to the exact pixels, and a
// file it cannot write is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/Png.h"
#include "tests/support/Files.h"
#include "tests/support/PngReader.h"

namespace {

std::vector<uint32_t> Pattern(int w, int h) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint32_t p;
            if (y < h / 4) p = noise >> 8;                       // no repeats at all
            else if (y < h / 2) p = 0x336699;                    // long runs
            else if (y < 3 * h / 4) p = ((x / 5) * 0x010203u);   // short repeats
            else p = (x ^ y) * 0x10101u;                         // rows repeat at a distance
            pixels[size_t(y) * w + x] = p & 0xFFFFFF;
        }
    }
    return pixels;
}

// A file in the running test's own folder, so tests run side by side never share one.
std::string TestFile() { return (testsupport::ScratchFolder() / "written.png").string(); }

// Writes `pixels` to the test's file and reads the file back.
std::vector<uint8_t> WriteAndRead(const std::vector<uint32_t>& pixels, int w, int h) {
    const std::string file = TestFile();
    EXPECT_TRUE(WritePng(file.c_str(), pixels.data(), w, h));
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(file);
    std::remove(file.c_str());
    return bytes;
}

TEST(Png, WrittenPixelsDecodeBackExactly) {
    for (auto [w, h] : {std::pair{640, 480}, {1, 1}, {3, 7}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::vector<uint32_t> pixels = Pattern(w, h);
        int dw = 0, dh = 0;
        std::vector<uint32_t> decoded;
        ASSERT_TRUE(pngreader::Decode(WriteAndRead(pixels, w, h), dw, dh, decoded));
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, h);
        EXPECT_EQ(decoded, pixels);
    }
    // The top byte of a pixel is not part of its colour.
    const std::vector<uint32_t> high = {0xFF123456u, 0x80ABCDEFu};
    int dw = 0, dh = 0;
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(pngreader::Decode(WriteAndRead(high, 2, 1), dw, dh, decoded));
    EXPECT_EQ(decoded, (std::vector<uint32_t>{0x123456u, 0xABCDEFu}));
}

TEST(Png, AFlatFrameIsSmall) {
    const std::vector<uint32_t> black(640 * 480, 0);
    EXPECT_LT(WriteAndRead(black, 640, 480).size(), 8000u);
}

TEST(Png, ADamagedFileDoesNotDecode) {
    const std::vector<uint8_t> good = WriteAndRead(Pattern(64, 64), 64, 64);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(pngreader::Decode(good, w, h, pixels));
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;  // inside the image data
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    for (const auto& bytes : {flipped, truncated, std::vector<uint8_t>{}})
        EXPECT_FALSE(pngreader::Decode(bytes, w, h, pixels));
}

TEST(Png, WritePngReportsWhatItCannotWrite) {
    const std::vector<uint32_t> pixels(640 * 480, 0);
    EXPECT_FALSE(WritePng("no-such-folder/x.png", pixels.data(), 640, 480));
    EXPECT_FALSE(WritePng("/dev/full", pixels.data(), 640, 480));
    EXPECT_FALSE(WritePng(TestFile().c_str(), nullptr, 640, 480));
    EXPECT_FALSE(WritePng(TestFile().c_str(), pixels.data(), 0, 480));
}

}  // namespace
