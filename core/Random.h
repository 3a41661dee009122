// The one program-wide pseudo-random generator. Seeded once at start-up with
// the current time in seconds; only the battle draws from it. A seed means the
// same on every machine.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);  // state = seed
int NextRandom();                // 0..32767
uint32_t RandomState();          // what SeedRandom would restore
