// Plays the battle of a script by the game's own rules, writing the event
// stream and the result line.
#pragma once

#include <cstdio>

#include "battle/BattleSim.h"
#include "tools/sim/SimScript.h"

// The player's state as the battle receives it: rank, base resources 60, the
// sortie, and the stock (99 of each sortie type unless an own line says else).
GameState SimGameState(const SimScript& script);
// The stage record of the script, copied as the office or the guild hands it over.
Stage SimStage(const SimScript& script);

// Applies one action the way the panel handles the player's clicks.
void ApplySimAction(BattleSim& sim, const SimAction& action);

// Runs the battle: a clock from 0, one millisecond more at the start of every
// loop pass, no drawing; stops when the battle is won or lost or after the
// script's number of ticks.
void RunSimScript(const SimScript& script, std::FILE* out);
