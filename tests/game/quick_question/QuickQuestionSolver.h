// Plays an open quick-question level to the win through the real controller, by taps as a player would:
// a single word letter by letter into its squares (taking back whatever was placed wrong first), a phrase
// word by word, each word's letters selected in order from free buttons.
#pragma once

#include <string>

namespace engine {
class World;
}

struct QuickQuestionSolve {
  // Empty when the level was won; otherwise what went wrong.
  std::string failure;
  int taps = 0;
};

// Plays the "Game19" scene open in `world`; one frame passes after every tap.
QuickQuestionSolve solveQuickQuestion(engine::World& world);
