/*
 * Connects a stand button to the scene's Manger1 and passes presses on.
 */
#include "game/puzzles/crossword/Btn1.h"

#include "engine/core/World.h"
#include "game/puzzles/crossword/Manger1.h"

void Btn1::start() {
  manger = world().findObjectOfType<Manger1>();
}

void Btn1::click() {
  if (manger) manger->clickBtn(*this);
}
