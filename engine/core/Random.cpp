#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {

// Used only for a generator made while no world exists.
constexpr uint64_t kSeedWithoutWorld = 20261223;

// splitmix64: spreads consecutive counters into unrelated seeds.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

uint64_t nextSeed() {
  World* world = World::currentOrNull();
  return mix(world ? world->nextRandomSeed() : kSeedWithoutWorld);
}

}  // namespace

Random::Random() : engine_(nextSeed()) {}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Written out rather than std::uniform_int_distribution so sequences match across standard libraries.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = engine_();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  const double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine
