// The small box at the top right of the request office, the guild and the
// store that shows the player's rank and money; x is its left edge (the store
// has it 20 pixels further right).
#pragma once

#include "core/GameState.h"

void DrawRankMoneyBox(const GameState& state, int font, int x = 470);
