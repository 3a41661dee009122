// Screenshots: the PNG writer's output decodes back to the exact pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "platform/Png.h"
#include "tests/platform/PngReader.h"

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

TEST(Png, EncodedPixelsDecodeBackExactly) {
    for (auto [w, h] : {std::pair{640, 480}, {1, 1}, {3, 7}, {300, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::vector<uint32_t> pixels = Pattern(w, h);
        int dw = 0, dh = 0;
        std::vector<uint32_t> decoded;
        ASSERT_TRUE(pngreader::Decode(EncodePng(pixels.data(), w, h), dw, dh, decoded));
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, h);
        EXPECT_EQ(decoded, pixels);
    }
}

TEST(Png, CompressionHandlesEmptyAndLongRuns) {
    for (size_t size : {size_t(0), size_t(1), size_t(2), size_t(258), size_t(259), size_t(100000)}) {
        std::vector<uint8_t> data(size, 0x41);
        std::vector<uint8_t> out;
        ASSERT_TRUE(pngreader::Inflate(ZlibCompress(data).data(), ZlibCompress(data).size(), out))
            << size;
        EXPECT_EQ(out, data);
    }
    // A flat frame is small: the run matcher works.
    std::vector<uint32_t> black(640 * 480, 0);
    EXPECT_LT(EncodePng(black.data(), 640, 480).size(), 8000u);
}

TEST(Png, WritePngFailsOnUnwritablePath) {
    std::vector<uint32_t> pixels(640 * 480, 0);
    EXPECT_FALSE(WritePng("no-such-folder/x.png", pixels.data(), 640, 480));
    EXPECT_TRUE(WritePng("png-test.png", pixels.data(), 640, 480));
    EXPECT_EQ(pngreader::ReadFile("png-test.png"), EncodePng(pixels.data(), 640, 480));
    std::remove("png-test.png");
}

}  // namespace
