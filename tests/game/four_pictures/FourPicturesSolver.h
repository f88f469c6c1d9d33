// Plays an open four-pictures level to the end through the real controller, as a player would: for each
// empty cell in answer order it presses a free button that shows the answer's letter there, then lets the
// celebration run until the level is won.
#pragma once

#include <string>

namespace engine {
class World;
}

struct FourPicturesSolve {
  // Empty when the level was won; otherwise what went wrong.
  std::string failure;
  int buttonPresses = 0;
};

// Plays the "Game4" scene open in `world`; one frame passes after every press.
FourPicturesSolve solveFourPictures(engine::World& world);
