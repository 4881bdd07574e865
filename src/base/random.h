#pragma once
// The client's one random generator. Seeded from the clock at start-up; tests seed it to repeat a run.
#include <cstdint>

void SeedClientRandom(uint64_t seed);
// A value in 0 .. n-1 (0 when n is 0).
uint32_t ClientRandom(uint32_t n);
