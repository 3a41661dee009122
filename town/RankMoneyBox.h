// The small box at the top right of the request office and the guild that
// shows the player's rank and money.
#pragma once

#include "shell/GameState.h"

void DrawRankMoneyBox(const GameState& state, int font);
