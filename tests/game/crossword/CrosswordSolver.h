// Plays an open crossword level to the end through the real controller, as a player would: for each
// question not solved yet it presses one of the question's cells (twice on a crossing cell that first
// selects the other question), then presses the free stand buttons that hold the answer's letters, in
// order, until the answer is checked.
#pragma once

#include <string>

namespace engine {
class World;
}

struct CrosswordSolve {
  // Empty when every question was solved; otherwise what went wrong, naming the question.
  std::string failure;
  int cellPresses = 0;
  int buttonPresses = 0;
};

// Plays the "Game1" scene open in `world`; one frame passes after every press.
CrosswordSolve solveCrossword(engine::World& world);
