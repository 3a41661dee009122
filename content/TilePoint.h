// A cell of the 15 x 15 battle map.
#pragma once

struct TilePoint {
    int col = 0;  // 0..14, left to right
    int row = 0;  // 0..14, top to bottom
    bool operator==(const TilePoint&) const = default;
};
