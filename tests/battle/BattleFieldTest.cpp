/*
 * Checks how a map of digits becomes a battlefield: FieldOf turns rows of text into a BattleField
 * through FillGrid, and the tests compare the tiles chosen, the tile set's place on the sheet and
 * the buildable cells.
 */
#include <gtest/gtest.h>

#include "battle/BattleField.h"

namespace {

// Needs kMapSize rows of at least kMapSize digits, as the indexing is unchecked. Text is addressed
// row first, while ChooseTile and IsBuildable take the column first.
BattleField FieldOf(const std::vector<std::string>& rows, int tileset = 1) {
    std::array<int, kMapCells> map{};
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            map[row * kMapSize + col] = rows[row][col] - '0';
    BattleField field;
    FillGrid(field, map, tileset);
    return field;
}

TEST(BattleField, UniformMapsUseOneTile) {
    const BattleField road = FieldOf(std::vector<std::string>(15, std::string(15, '0')));
    const BattleField ground = FieldOf(std::vector<std::string>(15, std::string(15, '1')));
    for (int col = 0; col < kMapSize; ++col) {
        for (int row = 0; row < kMapSize; ++row) {
            EXPECT_EQ(ChooseTile(road, col, row), (TileChoice{1, 0}));
            // The border counts as a non-zero neighbour.
            EXPECT_EQ(ChooseTile(ground, col, row), (TileChoice{1, 2}));
        }
    }
}

TEST(BattleField, EdgesJoinWithNonZeroNeighbours) {
    std::vector<std::string> rows(15, std::string(15, '0'));
    rows[5][5] = '1';                  // a lone block
    rows[9] = "000111100000000";       // a strip with road all round
    rows[11] = "111000000000000";      // a strip touching the left edge
    rows[0][7] = '1';                  // under the border
    const BattleField field = FieldOf(rows);
    EXPECT_EQ(ChooseTile(field, 5, 5), (TileChoice{2, 0}));
    EXPECT_EQ(ChooseTile(field, 3, 9), (TileChoice{0, 4}));
    EXPECT_EQ(ChooseTile(field, 4, 9), (TileChoice{1, 4}));
    EXPECT_EQ(ChooseTile(field, 5, 9), (TileChoice{1, 4}));
    EXPECT_EQ(ChooseTile(field, 6, 9), (TileChoice{2, 4}));
    // The border to the left counts as a block, so this end gets the middle tile {1, 4}, not the
    // left end {0, 4} seen at column 3.
    EXPECT_EQ(ChooseTile(field, 0, 11), (TileChoice{1, 4}));
    EXPECT_EQ(ChooseTile(field, 2, 11), (TileChoice{2, 4}));
    EXPECT_EQ(ChooseTile(field, 7, 0), (TileChoice{3, 3}));  // up is the border
}

TEST(BattleField, TileSetsPickTheirBlock) {
    const std::vector<std::string> rows(15, std::string(15, '0'));
    struct Case {
        int tileset, x, y;
    };
    // Places are 128 apart across and 160 down: set 5 stands at 4 * 128 = 512. Set 6 begins one
    // step into the second row, whose first place belongs to set 15.
    for (Case c : {Case{1, 0, 0}, Case{5, 512, 0}, Case{6, 128, 160}, Case{9, 512, 160},
                   Case{10, 0, 320}, Case{14, 512, 320}, Case{15, 0, 160}}) {
        const BattleField field = FieldOf(rows, c.tileset);
        EXPECT_EQ(field.sheetX, c.x) << c.tileset;
        EXPECT_EQ(field.sheetY, c.y) << c.tileset;
    }
}

TEST(BattleField, BuildableCellsAndTheGridBorder) {
    std::vector<std::string> rows(15, std::string(15, '0'));
    rows[14][14] = '1';
    const BattleField field = FieldOf(rows);
    EXPECT_TRUE(IsBuildable(field, 14, 14));  // pixel (479, 479)
    EXPECT_FALSE(IsBuildable(field, 13, 14));
    EXPECT_FALSE(IsBuildable(field, 15, 14));  // (480, y) is the panel
    // The border cells hold 1 as blocks do, yet column 15 above is not buildable.
    EXPECT_EQ(field.grid[0][5], 1);
    EXPECT_EQ(field.grid[16][16], 1);
}

}  // namespace
