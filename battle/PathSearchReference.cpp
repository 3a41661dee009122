// The route search in its plain list form, the yardstick for FindPath.
#include <cstdlib>
#include <memory>

#include "battle/PathSearch.h"

namespace {

// A cell the search has reached. The parent link does not own its node; following it back from the
// goal gives the route.
struct SearchNode {
    int col;
    int row;
    SearchNode* parent;
    int g;
    int h;
    int f() const { return g + h; }
};

}  // namespace

// Each round takes the open node with the smallest f, offers its four neighbours a route through
// it, then moves it to the closed list. The order inside the open list decides ties, so it must
// not be sorted or compacted differently.
std::vector<TilePoint> FindPathReference(const PathGrid& grid, TilePoint start, TilePoint goal) {
    std::vector<std::unique_ptr<SearchNode>> nodes;  // owns every node
    std::vector<SearchNode*> open;
    std::vector<SearchNode*> closed;
    auto manhattan = [&](int col, int row) {
        return std::abs(goal.col - col) + std::abs(goal.row - row);
    };
    auto find = [](std::vector<SearchNode*>& list, int col, int row) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->col == col && list[i]->row == row) return static_cast<int>(i);
        return -1;
    };

    nodes.push_back(std::make_unique<SearchNode>(
        SearchNode{start.col, start.row, nullptr, 0, manhattan(start.col, start.row)}));
    open.push_back(nodes.back().get());

    SearchNode* found = nullptr;
    // Left, right, up, down. The order matters: with the goal diagonally down and right, both
    // steps have equal f, and down wins because it was added later.
    static const int stepCol[4] = {-1, 1, 0, 0};
    static const int stepRow[4] = {0, 0, -1, 1};
    while (!open.empty()) {
        size_t best = 0;
        // The <= lets a later entry replace an equal one, which gives ties to the node added last.
        for (size_t i = 0; i < open.size(); ++i)
            if (open[i]->f() <= open[best]->f()) best = i;
        SearchNode* pick = open[best];
        if (pick->col == goal.col && pick->row == goal.row) {
            found = pick;
            break;
        }
        for (int k = 0; k < 4; ++k) {
            const int col = pick->col + stepCol[k];
            const int row = pick->row + stepRow[k];
            // The blocked border replaces a bounds check: left of column 0, col is -1 and reads
            // index 0.
            if (grid[row + 1][col + 1] == kBlockedCell) continue;
            // With g 3 at the pick and 5 cells left from the neighbour, t is 3 + 1 + 5 = 9. It
            // replaces a known f of 11, but an equal 9 keeps the older parent.
            const int t = pick->g + 1 + manhattan(col, row);
            if (int i = find(open, col, row); i >= 0) {
                SearchNode* node = open[i];
                if (t < node->f()) {
                    // An improved open node keeps its place in the list, and so its rank among
                    // ties.
                    node->parent = pick;
                    node->g = pick->g + 1;
                    node->h = manhattan(col, row);
                }
            } else if (int j = find(closed, col, row); j >= 0) {
                SearchNode* node = closed[j];
                if (t < node->f()) {
                    node->parent = pick;
                    node->g = pick->g + 1;
                    node->h = manhattan(col, row);
                    closed.erase(closed.begin() + j);
                    // A reopened node goes to the end, ranking like a newly found one.
                    open.push_back(node);
                }
            } else {
                nodes.push_back(std::make_unique<SearchNode>(
                    SearchNode{col, row, pick, pick->g + 1, manhattan(col, row)}));
                open.push_back(nodes.back().get());
            }
        }
        // New entries went to the end, so the pick is still at its index.
        open.erase(open.begin() + static_cast<long>(best));
        closed.push_back(pick);
    }

    std::vector<TilePoint> path;
    // Without a route found is null and the path stays empty.
    for (SearchNode* node = found; node != nullptr; node = node->parent)
        path.insert(path.begin(), TilePoint{node->col, node->row});
    return path;
}
