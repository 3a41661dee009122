// The battle map as the battle sees it: the cell grid with its border, the
// tile set, and the map rendered once into an off-screen image that every
// frame shows with a single draw. The map previews of the request office and
// the guild use FillGrid and RenderField too.
#pragma once

#include "battle/PathSearch.h"

constexpr int kCellPixels = 32;
constexpr int kFieldPixels = kMapSize * kCellPixels;  // 480

struct BattleField {
    int tileSheet = -1;   // "map.bmp"
    int fieldImage = -1;  // 480 x 480, the rendered map
    int mouseX = 0;       // read by the cursor box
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

// Loads the tile sheet, makes the field image, fills the grid and renders.
void CreateBattleField(BattleField& field, const std::array<int, kMapCells>& map, int tileset);
// The grid with its border and the tile set's block origin in the sheet.
void FillGrid(BattleField& field, const std::array<int, kMapCells>& map, int tileset);
// The block tile drawn for map cell (col, row): road floor, a lone block, or
// a block edge joined with its non-zero neighbours (the border counts).
TileChoice ChooseTile(const BattleField& field, int col, int row);
// Draws all 225 cells on BACK and captures them into fieldImage.
void RenderField(BattleField& field);
void DrawField(const BattleField& field);
// The white-blue-white box around the cell under the mouse.
void DrawCursorBox(BattleField& field);
void DestroyBattleField(BattleField& field);
// Units may be placed on any non-zero cell.
bool IsBuildable(const BattleField& field, int col, int row);
