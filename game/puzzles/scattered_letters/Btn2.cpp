#include "game/puzzles/scattered_letters/Btn2.h"

#include "engine/core/World.h"
#include "game/puzzles/scattered_letters/Manger2.h"

void Btn2::start() {
  manger2 = world().findObjectOfType<Manger2>();
}

void Btn2::touch() {
  if (isBtnSolved || isBtnClicked || !manger2) return;
  manger2->clickBtn(id, CharId);
}

void Btn2::onPointerDown(const engine::PointerEvent&) {
  touch();
}

// Only a held pointer enters: this is the drag across the grid.
void Btn2::onPointerEnter(const engine::PointerEvent&) {
  touch();
}
