/*
 * The controller is looked up once, at start; a press without one is dropped.
 */
#include "game/puzzles/crossword/Square1.h"

#include "engine/core/World.h"
#include "game/puzzles/crossword/Manger1.h"

void Square1::start() {
  manger = world().findObjectOfType<Manger1>();
}

void Square1::Click() {
  if (isSquareSolve || isHide || !manger) return;
  manger->clickSquare(*this);
}
