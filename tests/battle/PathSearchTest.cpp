/*
 * Checks the route search on small grids whose answers can be counted by eye, then on random mazes
 * where FindPathReference supplies the expected answer. Maps hold 0 for road and 1 for ground, and
 * BuildPathGrid turns a map into the grid that both searches read, with its second argument set
 * for flyers. A path lists its cells from start to goal inclusive, and an empty path means there
 * is no route.
 */
#include <gtest/gtest.h>

#include "battle/PathSearch.h"
#include "core/Random.h"

namespace {

std::array<int, kMapCells> EmptyMap() { return {}; }

std::vector<TilePoint> Cells(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<TilePoint> out;
    for (auto [col, row] : cells) out.push_back({col, row});
    return out;
}

TEST(FindPath, OpenGroundGoesVerticalFirstThenHorizontal) {
    const PathGrid grid = BuildPathGrid(EmptyMap(), false);
    EXPECT_EQ(FindPath(grid, {0, 0}, {3, 2}), Cells({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(FindPath(grid, {3, 2}, {0, 0}), Cells({{3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(FindPathReference(grid, {0, 0}, {3, 2}), FindPath(grid, {0, 0}, {3, 2}));
    EXPECT_EQ(FindPathReference(grid, {3, 2}, {0, 0}), FindPath(grid, {3, 2}, {0, 0}));
}

TEST(FindPath, StartOnGoalIsOneCell) {
    const PathGrid grid = BuildPathGrid(EmptyMap(), false);
    EXPECT_EQ(FindPath(grid, {7, 7}, {7, 7}), Cells({{7, 7}}));
}

TEST(FindPath, BlockedGoalOrWalledOffGoalGivesNothing) {
    auto map = EmptyMap();
    // Map cells are stored row by row, so (5, 5) lies at 5 * kMapSize + 5.
    map[5 * kMapSize + 5] = 1;  // goal on ground
    PathGrid grid = BuildPathGrid(map, false);
    EXPECT_TRUE(FindPath(grid, {0, 0}, {5, 5}).empty());
    EXPECT_TRUE(FindPathReference(grid, {0, 0}, {5, 5}).empty());
    // A flyer sees every interior cell as road.
    EXPECT_EQ(FindPath(BuildPathGrid(map, true), {0, 0}, {5, 5}).size(), 11u);

    // A full wall down column 7.
    auto wall = EmptyMap();
    for (int row = 0; row < kMapSize; ++row) wall[row * kMapSize + 7] = 1;
    EXPECT_TRUE(FindPath(BuildPathGrid(wall, false), {0, 0}, {14, 14}).empty());
    // The flyer crosses the wall: 14 steps down, 14 across and the start cell make 29.
    EXPECT_EQ(FindPath(BuildPathGrid(wall, true), {0, 0}, {14, 14}).size(), 29u);
}

TEST(FindPath, StartOnGroundStepsOffOntoTheRoad) {
    auto map = EmptyMap();
    for (int& cell : map) cell = 1;
    for (int col = 0; col < kMapSize; ++col) map[1 * kMapSize + col] = 0;  // road along row 1
    const PathGrid grid = BuildPathGrid(map, false);
    // Ground stops a walker from entering a cell, not from leaving it, so the ground start is
    // still the first cell of the path.
    EXPECT_EQ(FindPath(grid, {3, 0}, {5, 1}), Cells({{3, 0}, {3, 1}, {4, 1}, {5, 1}}));
}

TEST(FindPath, FlyersStillStopAtTheBorder) {
    const PathGrid grid = BuildPathGrid(EmptyMap(), true);
    // The grid has a rim of blocked cells around the map: indices 0 and 16 are the rim, and 1 to
    // 15 hold the map's cells 0 to 14.
    for (int i = 0; i < kGridSize; ++i) {
        EXPECT_EQ(grid[0][i], 1);
        EXPECT_EQ(grid[16][i], 1);
        EXPECT_EQ(grid[i][0], 1);
        EXPECT_EQ(grid[i][16], 1);
    }
    const auto path = FindPath(grid, {0, 0}, {0, 14});
    ASSERT_EQ(path.size(), 15u);
    for (TilePoint p : path) EXPECT_EQ(p.col, 0);
}

// The fast search must take exactly the reference's path on any map, start
// and goal: mazes of every density, including blocked starts and goals.
TEST(FindPath, AgreesWithTheListSearchOnRandomMaps) {
    SeedRandom(12345);
    int found = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        std::array<int, kMapCells> map{};
        // Evaluated as (trial % 7) * 8, so trial 9 gives 2 * 8 = 16.
        const int density = trial % 7 * 8;  // 0 .. 48 % ground
        for (int& cell : map) cell = NextRandom() % 100 < density ? 1 : 0;
        // Every eleventh trial uses a flyer's grid; 7 and 11 share no factor, so flyers meet each
        // density in turn.
        const PathGrid grid = BuildPathGrid(map, trial % 11 == 0);
        const TilePoint start{NextRandom() % 15, NextRandom() % 15};
        const TilePoint goal{NextRandom() % 15, NextRandom() % 15};
        const auto fast = FindPath(grid, start, goal);
        const auto reference = FindPathReference(grid, start, goal);
        ASSERT_EQ(fast, reference) << "trial " << trial;
        if (!fast.empty()) ++found;
    }
    EXPECT_GT(found, 1000);  // the comparison covered real routes, not only failures
}

}  // namespace
