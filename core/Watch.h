// What a program that plays the game by itself may look at while the game
// runs: the scene whose mode is running, that mode's game state and the
// battle being fought. The game sets these, and reads them only to find the
// buttons on screen for the pad's focus (screens/ButtonNames, shell/PadFocus).
#pragma once

#include "core/GameState.h"

class BattleSim;

struct GameWatch {
    int sceneId = -1;                   // -1 between two modes
    const GameState* state = nullptr;   // the running mode's own copy
    const BattleSim* battle = nullptr;  // the battle in progress, null outside battles
    long long fileScreenFrame = -1;     // the frame (FramesShown) the file screen was last drawn for
    bool asking = false;  // the Guide's yes/no question is up (screens/ConfirmBox.h)
};

extern GameWatch gameWatch;
