// The battle map as the battle sees it: the cell grid with its border and
// the tile set (its pictures are in battle/BattleArt.h). The map previews of
// the request office and the guild use FillGrid too.
#pragma once

#include "battle/PathSearch.h"

constexpr int kCellPixels = 32;
constexpr int kFieldPixels = kMapSize * kCellPixels;  // 480

struct BattleField {
    int mouseX = 0;  // read by the cursor box
    int mouseY = 0;
    int sheetX = 0;  // top-left of the tile set inside the tile sheet
    int sheetY = 0;
    int grid[kGridSize][kGridSize] = {};  // [row][col], border 1
};

struct TileChoice {
    int tx;
    int ty;
    bool operator==(const TileChoice&) const = default;
};

// The grid with its border and the tile set's block origin in the sheet.
void FillGrid(BattleField& field, const std::array<int, kMapCells>& map, int tileset);
// The block tile drawn for map cell (col, row): road floor, a lone block, or
// a block edge joined with its non-zero neighbours (the border counts).
TileChoice ChooseTile(const BattleField& field, int col, int row);
// The white-blue-white box around the cell under the mouse.
void DrawCursorBox(BattleField& field);
// Units may be placed on any non-zero cell.
bool IsBuildable(const BattleField& field, int col, int row);
