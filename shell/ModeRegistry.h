// Which mode runs for which SceneId. Adding a mode is one line in
// ModeRegistry.cpp.
#pragma once

#include "core/GameState.h"
#include "core/Watch.h"

// Constructs the mode of state.sceneId from a copy of the state, runs it and
// returns the state it hands back. Returns false (and leaves the state alone)
// when no mode is registered for that scene.
bool RunRegisteredMode(GameState& state);
// True when a mode is registered for the scene.
bool HasRegisteredMode(int sceneId);

// Every mode has this outer shape: constructed from a copy of the state,
// State() shows the copy as it stands, run() returns the changed copy, the
// destructor frees its resources.
template <class Mode>
GameState RunMode(const GameState& state) {
    Mode mode(state);
    gameWatch.sceneId = state.sceneId;
    gameWatch.state = &mode.State();
    GameState result = mode.run();
    gameWatch.sceneId = -1;
    gameWatch.state = nullptr;
    return result;
}
