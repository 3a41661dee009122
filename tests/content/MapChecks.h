// Checks shared by the mission and exam tables: column sums, road counts,
// where the entry cells lie, and whether enemies can walk from them to a
// facility.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "content/Stage.h"

inline int Cell(const Stage& stage, int col, int row) { return stage.map[row * kMapSize + col]; }

// Sums of the columns of the waves, facilities and entry cells of the stages
// added: a slipped digit anywhere in them changes one.
struct StageSums {
    int waves = 0, waveType = 0, waveLevel = 0, waveCount = 0;
    int ownEntrances = 0, ownCol = 0, ownRow = 0;  // the waves' own entry cells
    int facilities = 0, facilityX = 0, facilityY = 0, facilityHp = 0, spriteX = 0, spriteY = 0;
    int entrances = 0, entranceCol = 0, entranceRow = 0;

    void Add(const Stage& stage) {
        for (const Wave& w : stage.waves) {
            ++waves;
            waveType += w.unitType;
            waveLevel += w.level;
            waveCount += w.count;
            ownEntrances += (int)w.entrances.size();
            for (const TilePoint& p : w.entrances) {
                ownCol += p.col;
                ownRow += p.row;
            }
        }
        for (const Facility& f : stage.facilities) {
            ++facilities;
            facilityX += f.x;
            facilityY += f.y;
            facilityHp += f.maxHp;
            spriteX += f.spriteX;
            spriteY += f.spriteY;
        }
        for (const TilePoint& p : stage.entrances) {
            ++entrances;
            entranceCol += p.col;
            entranceRow += p.row;
        }
    }
};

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

// The entry cells that are not road cells, as {stage, col, row}, of the
// first `count` stages of a table.
template <class Table>
std::vector<std::array<int, 3>> OffRoadEntrances(const Table& table, int count) {
    std::vector<std::array<int, 3>> found;
    for (int i = 0; i < count; ++i)
        for (auto [col, row] : AllEntrances(table[i]))
            if (Cell(table[i], col, row) != kRoadCell) found.push_back({i, col, row});
    return found;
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
