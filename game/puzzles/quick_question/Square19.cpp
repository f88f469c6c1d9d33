/*
 * Passes a tap on a placed letter to the scene's controller; other taps stop here.
 */
#include "game/puzzles/quick_question/Square19.h"

#include "engine/core/World.h"
#include "game/puzzles/quick_question/Manger19.h"

void Square19::start() {
  manger = world().findObjectOfType<Manger19>();
}

void Square19::click(bool) {
  if (num_char == -1 || !manger) return;
  manger->click_square(*this);
}
