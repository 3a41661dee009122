/*
 * Turns a stage's flat map into a bordered grid, picks the tile that joins each cell to its
 * neighbours, boxes the cell under the mouse and tells where units may stand. FillGrid has to run
 * first, since the tile choice and the building test read its grid, where map cell (col, row) sits
 * at [row + 1][col + 1].
 */
#include "battle/BattleField.h"

#include "platform/Platform.h"
#include "ui/Colours.h"

namespace {

// Block (column, row) of each tile set 1..15 in the 5 x 3 blocks of the sheet.
constexpr int kBlockColumn[16] = {0, 0, 1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
constexpr int kBlockRow[16] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1};
constexpr int kBlockWidth = 128;
constexpr int kBlockHeight = 160;

}  // namespace

void FillGrid(BattleField& field, const std::array<int, kMapCells>& map, int tileset) {
    // Cells the map does not overwrite stay 1 and form the border. ChooseTile can then read the
    // neighbours of an edge cell without a range check.
    for (auto& line : field.grid)
        for (int& cell : line) cell = 1;
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            field.grid[row + 1][col + 1] = map[row * kMapSize + col];
    // The stage data only has sets 1..15; anything else takes the first block.
    const int set = (tileset >= 1 && tileset <= 15) ? tileset : 1;
    // Set 7 is block (2, 1), so its origin is (256, 160).
    field.sheetX = kBlockColumn[set] * kBlockWidth;
    field.sheetY = kBlockRow[set] * kBlockHeight;
}

TileChoice ChooseTile(const BattleField& field, int col, int row) {
    const int c = field.grid[row + 1][col + 1];
    const bool up = field.grid[row][col + 1] != 0;
    const bool down = field.grid[row + 2][col + 1] != 0;
    const bool left = field.grid[row + 1][col] != 0;
    const bool right = field.grid[row + 1][col + 2] != 0;
    if (c == 0) return {1, 0};
    if (!up && !down && !left && !right) return {2, 0};
    // The vertical neighbours choose the tile's row and the horizontal ones its column. A block
    // joined only below and to the right gets {0, 1}, its top left corner.
    int ty;
    if (!up && down) ty = 1;
    else if (up && down) ty = 2;
    else if (up && !down) ty = 3;
    else ty = 4;
    int tx;
    if (!left && right) tx = 0;
    else if (left && right) tx = 1;
    else if (left && !right) tx = 2;
    else tx = 3;
    return {tx, ty};
}

void DrawCursorBox(BattleField& field) {
    ReadMousePosition(&field.mouseX, &field.mouseY);
    // Integer division snaps to the cell's corner: a mouse x of 70 gives 64.
    const int x0 = (field.mouseX / kCellPixels) * kCellPixels;
    const int y0 = (field.mouseY / kCellPixels) * kCellPixels;
    DrawRectangle(x0, y0, x0 + 31, y0 + 31, kWhite, 0);
    DrawRectangle(x0 + 1, y0 + 1, x0 + 30, y0 + 30, kBlue, 0);
    DrawRectangle(x0 + 2, y0 + 2, x0 + 29, y0 + 29, kWhite, 0);
}

// The range is tested first because the border holds 1 and would otherwise pass as buildable.
bool IsBuildable(const BattleField& field, int col, int row) {
    if (col < 0 || col >= kMapSize || row < 0 || row >= kMapSize) return false;
    return field.grid[row + 1][col + 1] != 0;
}
