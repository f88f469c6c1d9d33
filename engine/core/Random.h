// Random numbers: uniform integers in [min, max), uniform floats in [min, max]. Every generator is
// seeded when it is made; without an explicit seed it draws one from the run's seed, so a run (or a
// test) with the same run seed repeats exactly.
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

  // The run's seed; setting it also restarts the sequence of seeds handed to new generators.
  static void setRunSeed(uint64_t seed);
  static uint64_t runSeed();
  // The run-wide generator.
  static Random& shared();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
