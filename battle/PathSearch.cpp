#include "battle/PathSearch.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCellCount = kGridSize * kGridSize;

// Neighbours in the order the search visits them: left, right, up, down.
constexpr int kStepCol[4] = {-1, 1, 0, 0};
constexpr int kStepRow[4] = {0, 0, -1, 1};

int Manhattan(int col, int row, TilePoint goal) {
    return std::abs(goal.col - col) + std::abs(goal.row - row);
}

bool Blocked(const PathGrid& grid, int col, int row) {
    return grid[row + 1][col + 1] == kBlockedCell;
}

}  // namespace

PathGrid BuildPathGrid(const std::array<int, kMapCells>& map, bool flying) {
    PathGrid grid;
    for (auto& line : grid) line.fill(kBlockedCell);
    for (int row = 0; row < kMapSize; ++row)
        for (int col = 0; col < kMapSize; ++col)
            grid[row + 1][col + 1] = flying ? 0 : map[row * kMapSize + col];
    return grid;
}

// The open list is a binary heap ordered by (f ascending, place in the list
// descending). A node's place is a counter value taken when it enters the
// open list; a better g keeps the place, so the node is pushed again with its
// new f and the stale entry is skipped when it comes up.
std::vector<TilePoint> FindPath(const PathGrid& grid, TilePoint start, TilePoint goal) {
    enum : unsigned char { kUnseen, kOpen, kClosed };
    struct Entry {
        int f;
        int place;
        int cell;
    };
    // Min-heap on f, ties to the larger place.
    auto later = [](const Entry& a, const Entry& b) {
        return a.f != b.f ? a.f > b.f : a.place < b.place;
    };

    unsigned char state[kCellCount] = {};
    int g[kCellCount];
    int f[kCellCount];
    int place[kCellCount];
    short parent[kCellCount];
    Entry heap[kCellCount * 4 + 4];
    int heapSize = 0;
    int nextPlace = 0;

    auto cellOf = [](int col, int row) { return (row + 1) * kGridSize + (col + 1); };
    auto push = [&](int cell) {
        heap[heapSize++] = {f[cell], place[cell], cell};
        std::push_heap(heap, heap + heapSize, later);
    };

    const int startCell = cellOf(start.col, start.row);
    const int goalCell = cellOf(goal.col, goal.row);
    g[startCell] = 0;
    f[startCell] = Manhattan(start.col, start.row, goal);
    place[startCell] = nextPlace++;
    parent[startCell] = -1;
    state[startCell] = kOpen;
    push(startCell);

    bool found = false;
    while (heapSize > 0) {
        std::pop_heap(heap, heap + heapSize, later);
        const Entry top = heap[--heapSize];
        const int pick = top.cell;
        if (state[pick] != kOpen || top.f != f[pick] || top.place != place[pick]) continue;
        if (pick == goalCell) {
            found = true;
            break;
        }
        const int col = pick % kGridSize - 1;
        const int row = pick / kGridSize - 1;
        for (int k = 0; k < 4; ++k) {
            const int ncol = col + kStepCol[k];
            const int nrow = row + kStepRow[k];
            if (Blocked(grid, ncol, nrow)) continue;
            const int cell = cellOf(ncol, nrow);
            const int h = Manhattan(ncol, nrow, goal);
            const int t = g[pick] + 1 + h;
            if (state[cell] == kUnseen) {
                g[cell] = g[pick] + 1;
                f[cell] = t;
                parent[cell] = static_cast<short>(pick);
                place[cell] = nextPlace++;
                state[cell] = kOpen;
                push(cell);
            } else if (t < f[cell]) {
                g[cell] = g[pick] + 1;
                f[cell] = t;
                parent[cell] = static_cast<short>(pick);
                if (state[cell] == kClosed) {
                    // Back to the end of the open list.
                    place[cell] = nextPlace++;
                    state[cell] = kOpen;
                }
                push(cell);
            }
        }
        state[pick] = kClosed;
    }

    std::vector<TilePoint> path;
    if (!found) return path;
    for (int cell = goalCell; cell != -1; cell = parent[cell])
        path.push_back({cell % kGridSize - 1, cell / kGridSize - 1});
    std::reverse(path.begin(), path.end());
    return path;
}
