// A small synthesiser: renders a Score with oscillators, envelopes and noise
// drums into a seamless loop, and the three sound effects.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/Score.h"

constexpr int kSynthRate = 22050;

// Levels as RMS in dB of full scale. Every piece of music, synthesised or
// MIDI (as the game's synthesiser plays it at full music volume), sits at
// kMusicRmsDb. The game plays music at volume 120 of 255 (-6.6 dB) and the
// effects at full volume, so an effect at kEffectRmsDb stands a few dB above
// the music: heard over it, not shouting over it.
constexpr double kMusicRmsDb = -20.0;
constexpr double kEffectRmsDb = -23.0;

// Mono samples in -1..1 at kMusicRmsDb, exactly one loop long; note tails
// that run past the end are folded back onto the start so the loop has no seam.
std::vector<float> RenderScore(const Score& score, int rate = kSynthRate);

// The effects start and end at silence, carry no DC and sit at kEffectRmsDb.
std::vector<float> CoinEffect(int rate);     // a bright two-note chime
std::vector<float> UpEffect(int rate);       // a rising arpeggio
std::vector<float> CollectEffect(int rate);  // a falling sparkle
