/*
 * Builds the state a new game starts from; NewGameState adds the format version, marker and first
 * scene to what ResetGameState sets.
 */
#include "shell/GameState.h"

#include <cstring>

void ResetGameState(GameState& state) {
    // This clears the raw bytes, so GameState must stay trivially copyable.
    std::memset(&state, 0, sizeof state);
    state.rank = 0;
    state.money = 500;
    state.baseResources = 60;
    state.cityIndex = 0;
    state.officeStep = 0;
    state.unitStock[0] = 5;
    state.unitStock[1] = 5;
    for (int& slot : state.sortie) slot = -1;
    state.permit[0] = 1;
    state.clearCount = 0;
}

GameState NewGameState() {
    GameState state;
    ResetGameState(state);
    state.formatVersion = 1.02;
    state.marker = 0x20;
    state.sceneId = 0;
    return state;
}
