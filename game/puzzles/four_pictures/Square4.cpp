/*
 * Hands a press on a filled cell to the Manger4 looked up at start, which clears the cell unless
 * its letter is fixed.
 */
#include "game/puzzles/four_pictures/Square4.h"

#include "engine/core/World.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/four_pictures/Manger4.h"

void Square4::start() {
  manger = world().findObjectOfType<Manger4>();
}

void Square4::click(bool isRunSound) {
  if (num_char == -1) return;
  if (manger) manger->click_square(*this);
  if (isRunSound) puzzle::withSounds([](SoundsManger& s) { s.clickSquare(); });
}
