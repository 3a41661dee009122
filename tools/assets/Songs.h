// The game's music, composed by rule from a small table of pieces.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/Score.h"

// The named piece ("title", "field", "town1" ... "battle1", "ending").
Score ComposeSong(const std::string& name);
// A MIDI piece as written to its file: the named piece mixed for the game's
// General MIDI sound font (see Songs.cpp).
Score ComposeMidiSong(const std::string& name);
// Every piece name, MIDI pieces and synthesised ones.
std::vector<std::string> MidiSongNames();
std::vector<std::string> SynthSongNames();
