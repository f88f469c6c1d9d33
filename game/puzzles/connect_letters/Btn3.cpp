#include "game/puzzles/connect_letters/Btn3.h"

#include "engine/core/World.h"
#include "game/puzzles/connect_letters/Manger3.h"

void Btn3::start() {
  if (!manger3) manger3 = world().findObjectOfType<Manger3>();
}

void Btn3::onPointerDown(const engine::PointerEvent&) {
  if (manger3) manger3->clickTile(id);
}

// Only a held pointer enters: this is the drag across the wheel.
void Btn3::onPointerEnter(const engine::PointerEvent&) {
  if (manger3) manger3->clickTile(id);
}
