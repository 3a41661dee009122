// Route planning of the enemies: the 17 x 17 walking grid and the A* search
// with its fixed choice among several shortest paths.
#pragma once

#include <array>
#include <vector>

#include "content/Stage.h"
#include "content/TilePoint.h"

constexpr int kGridSize = 17;      // the map with a one-cell border
constexpr int kBlockedCell = 1;    // the only value enemies cannot walk on

// Indexed [row][col] with the border at 0 and 16; map cell (col, row) sits
// at [row + 1][col + 1].
using PathGrid = std::array<std::array<int, kGridSize>, kGridSize>;

// The walking grid for one enemy type: border blocked, every interior cell
// open for a flyer, else the map code (0 road, 1 ground).
PathGrid BuildPathGrid(const std::array<int, kMapCells>& map, bool flying);

// Shortest path from start to goal (map cells), both included, start first;
// empty when the goal cannot be reached. The start cell is never tested for
// being blocked. Among several shortest paths it takes the one the open-list
// search below takes: the open node with the smallest f, and among equal f
// the one added to the open list last.
std::vector<TilePoint> FindPath(const PathGrid& grid, TilePoint start, TilePoint goal);

// The same search kept in its plain form: open and closed lists in insertion
// order, scanned linearly. Slow, but obviously right; FindPath must agree
// with it on every map.
std::vector<TilePoint> FindPathReference(const PathGrid& grid, TilePoint start, TilePoint goal);
