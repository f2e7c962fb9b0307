// The game's one random source: xoshiro256** giving doubles in [0, 1) from 53 bits. Seeded from
// the clock at start in play and from the test in tests, so the same seed and inputs give the
// same game on every machine.
#pragma once

#include <cstdint>

void Randomize(uint64_t seed);
// Uniform in [0, 1).
double Rnd();
// Floor(Rnd() * n): a whole number 0..n-1.
int32_t RandomBelow(int32_t n);
