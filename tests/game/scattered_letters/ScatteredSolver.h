// Plays an open scattered-letters level to the end through the real controller, as a finger would: for
// each word not found yet it presses the screen over the word's first tile, moves over the others in the
// word's order, one frame a move, and lifts, until the level is won.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

// Presses over the first tile of `cells`, moves over the rest and releases, by pointer input at the tiles'
// screen positions; one frame passes after each event. False when a tile is not on the board.
bool traceTiles(engine::World& world, const std::vector<int>& cells);

struct ScatteredSolve {
  // Empty when every word was found; otherwise what went wrong, naming the word.
  std::string failure;
  int traces = 0;
};

// Plays the "Game2" scene open in `world`.
ScatteredSolve solveScattered(engine::World& world);
