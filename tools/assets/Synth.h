// A small synthesiser: renders a Score with oscillators, envelopes and noise
// drums into a seamless loop, and the three sound effects.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assets/Score.h"

constexpr int kSynthRate = 22050;

// Mono samples in -1..1, exactly one loop long; note tails that run past the
// end are folded back onto the start so the loop has no seam.
std::vector<float> RenderScore(const Score& score, int rate = kSynthRate);

std::vector<float> CoinEffect(int rate);     // a bright two-note chime
std::vector<float> UpEffect(int rate);       // a rising arpeggio
std::vector<float> CollectEffect(int rate);  // a falling sparkle
