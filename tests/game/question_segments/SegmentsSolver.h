// Plays an open question-segments level to the end through the real controller, as a player would: it
// plans which keys make up each unsolved answer (no key twice) and taps them in order, one frame after
// every tap, until the level is won.
#pragma once

#include <string>

namespace engine {
class World;
}

struct SegmentsSolve {
  // Empty when every question was solved; otherwise what went wrong, naming the question.
  std::string failure;
  int taps = 0;
};

// Plays the "Game6" scene open in `world`.
SegmentsSolve solveSegments(engine::World& world);
