// The game's one random source: xoshiro256** giving doubles in [0, 1) from 53 bits. Seeded from
// the clock at start in play and from the test in tests, so the same seed and inputs give the
// same game on every machine. Inline, because world loading draws two million numbers (from
// streams of its own, seeded from the game's seed).
#pragma once

#include <cmath>
#include <cstdint>

namespace random_source {

inline uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

inline uint64_t Step(uint64_t (&s)[4]) {
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

inline uint64_t Next() { return Step(state); }

}  // namespace random_source

void Randomize(uint64_t seed);
// Uniform in [0, 1): k / 2^53 for 53 random bits k.
inline double Rnd() { return double(random_source::Next() >> 11) * 0x1.0p-53; }
// Floor(Rnd() * n): a whole number 0..n-1.
inline int32_t RandomBelow(int32_t n) { return int32_t(std::floor(Rnd() * n)); }
// Floor(Rnd() * m) = 0 for m >= 1, drawing one number. With Rnd() = k / 2^53 the product is exact
// whenever k * m < 2^53 (and at least 1 otherwise), so the test is k * m < 2^53 in whole numbers.
inline bool RandomOneIn(int32_t m) {
  return (random_source::Next() >> 11) * uint64_t(m) < (uint64_t(1) << 53);
}

// The seed Randomize was last given.
uint64_t RandomSeed();

// A random stream of its own, held in a local for a loop that draws a great many numbers (the grass
// of a map being loaded). It leaves the game's random source alone, so that what one map holds
// never changes the draws of play anywhere else.
class LocalRandom {
 public:
  explicit LocalRandom(uint64_t seed);
  LocalRandom(const LocalRandom&) = delete;
  LocalRandom& operator=(const LocalRandom&) = delete;
  // RandomOneIn on this stream.
  bool OneIn(int32_t m) {
    return (random_source::Step(s_) >> 11) * uint64_t(m) < (uint64_t(1) << 53);
  }

 private:
  uint64_t s_[4];
};
