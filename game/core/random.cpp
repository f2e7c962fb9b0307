/*
 * Seeds the shared generator state, and each LocalRandom stream, by drawing one SplitMix value per
 * state word.
 */
#include "game/core/random.h"

namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

namespace {
uint64_t lastSeed = 0;
}  // namespace

void Randomize(uint64_t seed) {
  lastSeed = seed;
  // The seed advances in place, so the four words differ.
  for (auto& s : random_source::state) s = SplitMix(seed);
}

uint64_t RandomSeed() { return lastSeed; }

LocalRandom::LocalRandom(uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}
