// The game's icon, painted by code at any size: a stone watchtower with a red
// pennant against an evening sky above green ground.
#pragma once

#include <cstdint>
#include <vector>

// size x size opaque pixels, 0xFFRRGGBB, row by row from the top.
std::vector<uint32_t> DrawGameIcon(int size);
