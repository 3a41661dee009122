/*
 * Steps one shared 32-bit state with a multiply-and-add that wraps, so equal seeds repeat the same
 * sequence.
 */
#include "core/Random.h"

namespace {
uint32_t state = 1;
}

void SeedRandom(uint32_t seed) { state = seed; }

int NextRandom() {
    state = state * 1103515245u + 12345u;
    // Uses the upper bits; seed 1 first gives 16838.
    return static_cast<int>((state / 65536u) % 32768u);
}

uint32_t RandomState() { return state; }
