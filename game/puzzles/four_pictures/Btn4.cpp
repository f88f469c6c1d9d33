/*
 * The controller is looked up at start; a press without one does nothing.
 */
#include "game/puzzles/four_pictures/Btn4.h"

#include "engine/core/World.h"
#include "game/puzzles/four_pictures/Manger4.h"

void Btn4::start() {
  manger = world().findObjectOfType<Manger4>();
}

void Btn4::click() {
  if (manger) manger->click(*this);
}
