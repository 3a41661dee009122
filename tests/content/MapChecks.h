// Checks shared by the mission and exam tables: road counts, where the
// entry cells lie, and whether enemies can walk from them to a facility.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>

#include "content/Stage.h"

inline int Cell(const Stage& stage, int col, int row) { return stage.map[row * kMapSize + col]; }

inline int RoadCount(const Stage& stage) {
    int n = 0;
    for (int cell : stage.map) n += cell == kRoadCell;
    return n;
}

// Sum of the indices (row * 15 + col) of the road cells: a slipped digit
// anywhere in the map changes it.
inline int RoadIndexSum(const Stage& stage) {
    int sum = 0;
    for (int i = 0; i < kMapCells; ++i)
        if (stage.map[i] == kRoadCell) sum += i;
    return sum;
}

// Every entry cell a stage uses: its own and those of its waves.
inline std::set<std::pair<int, int>> AllEntrances(const Stage& stage) {
    std::set<std::pair<int, int>> cells;
    for (const TilePoint& p : stage.entrances) cells.insert({p.col, p.row});
    for (const Wave& w : stage.waves)
        for (const TilePoint& p : w.entrances) cells.insert({p.col, p.row});
    return cells;
}

// Road cells a walker reaches from the entry cell, which itself may be ground.
inline std::set<std::pair<int, int>> Reachable(const Stage& stage, int col, int row) {
    std::set<std::pair<int, int>> seen{{col, row}};
    std::deque<std::pair<int, int>> queue{{col, row}};
    while (!queue.empty()) {
        auto [c, r] = queue.front();
        queue.pop_front();
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nc = c + s[0], nr = r + s[1];
            if (nc < 0 || nr < 0 || nc >= kMapSize || nr >= kMapSize) continue;
            if (Cell(stage, nc, nr) != kRoadCell || seen.count({nc, nr})) continue;
            seen.insert({nc, nr});
            queue.push_back({nc, nr});
        }
    }
    return seen;
}

// Entry cells on the map edge, facilities on road cells on the 32-pixel grid,
// and every facility reachable from every entry cell.
inline void ExpectPlayable(const Stage& stage) {
    ASSERT_FALSE(stage.facilities.empty());
    ASSERT_LE(stage.facilities.size(), 4u);
    for (const Facility& f : stage.facilities) {
        EXPECT_EQ(f.x % 32, 0);
        EXPECT_EQ(f.y % 32, 0);
        EXPECT_EQ(Cell(stage, f.x / 32, f.y / 32), kRoadCell) << f.x << "," << f.y;
        EXPECT_EQ(f.hp, f.maxHp);
        EXPECT_EQ(f.width, 32);
        EXPECT_EQ(f.height, 32);
        EXPECT_EQ(f.barColour, 1);
    }
    for (auto [col, row] : AllEntrances(stage)) {
        SCOPED_TRACE(testing::Message() << "entrance " << col << "," << row);
        EXPECT_TRUE(col == 0 || col == 14 || row == 0 || row == 14);
        const auto reach = Reachable(stage, col, row);
        for (const Facility& f : stage.facilities)
            EXPECT_TRUE(reach.count({f.x / 32, f.y / 32})) << f.x << "," << f.y;
    }
    for (int cell : stage.map) EXPECT_TRUE(cell == kRoadCell || cell == kGroundCell);
}
