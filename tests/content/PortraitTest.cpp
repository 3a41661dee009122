// DrawPortrait against the headless framebuffer, with a painted stand-in for
// the portrait sheet.
#include <gtest/gtest.h>

#include "content/UnitTable.h"
#include "platform/render/Framebuffer.h"
#include "platform/headless/HeadlessStart.h"
#include "platform/Platform.h"

namespace {

// Its green byte is 0x40 where the sheet's colours have 0x10, so a background pixel can't pass for
// a painted one.
constexpr unsigned kBackground = 0x204060;

class PortraitTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartHeadlessPlatform();
        // Portraits of rows 0..4 and 15..19: a 5 x 2 grid of 140 x 180 cells,
        // each painted in its own colour.
        sheet = MakeOffscreenImage(700, 360);
        SetDrawTarget(sheet);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 5; ++col)
                DrawRectangle(140 * col, 180 * row, 140 * col + 140, 180 * row + 180,
                              Colour(col, row), 1);
        // Without this switch the fill below would cover the sheet's cells, and BACK, which Pixel
        // reads, would stay unpainted.
        SetDrawTarget(BACK);
        DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kBackground, 1);
    }
    void TearDown() override { StopHeadlessPlatform(); }

    // The column goes into the low byte and the row into the high one, so no two cells match:
    // column 3, row 1 gives 0x301060.
    static unsigned Colour(int col, int row) { return 0x101000 + col * 0x20 + row * 0x200000; }
    static uint32_t Pixel(int x, int y) { return framebuffer::ReadPixel(BACK, x, y); }

    int sheet = -1;
};

TEST_F(PortraitTest, DrawsTheRowsCellAtThePosition) {
    UnitTable table;
    table.rows = BuildUnitRows();
    DrawPortrait(table, sheet, 18, 30, 40);  // model 3, grade 1: column 3, sheet row 1
    // Opposite corners of the 140 x 180 cell: 30 + 139 = 169 and 40 + 179 = 219. The four pixels
    // just outside must stay background, which catches a shifted or oversized copy.
    EXPECT_EQ(Pixel(30, 40), Colour(3, 1));
    EXPECT_EQ(Pixel(169, 219), Colour(3, 1));
    EXPECT_EQ(Pixel(170, 40), kBackground);
    EXPECT_EQ(Pixel(30, 220), kBackground);
    EXPECT_EQ(Pixel(29, 40), kBackground);
    EXPECT_EQ(Pixel(30, 39), kBackground);
}

TEST_F(PortraitTest, IndexMinusOneDrawsNothing) {
    UnitTable table;
    table.rows = BuildUnitRows();
    DrawPortrait(table, sheet, -1, 0, 0);
    // A coarse grid is enough: a portrait drawn at 0,0 would cover 140 x 180 pixels of this area.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 160; x += 7) ASSERT_EQ(Pixel(x, y), kBackground);
}

}  // namespace
