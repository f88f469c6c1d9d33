// Random numbers: uniform integers in [min, max), uniform floats in [min, max]. Every generator is
// seeded when it is made; without an explicit seed it takes the next seed of the current world's sequence
// (World::setRandomSeed), so a run or a test with the same seed repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  Random();
  explicit Random(uint64_t seed) : engine_(seed) {}

  // Whole number in [minInclusive, maxExclusive); returns minInclusive for an empty range.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
