#include "game/puzzles/quick_question/Btn19.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/puzzles/quick_question/Manger19.h"

void Btn19::start() {
  manger = world().findObjectOfType<Manger19>();
}

bool Btn19::usedUp() const {
  const auto* button = gameObject().getComponent<engine::Button>();
  return button && !button->enabled();
}

void Btn19::clickBtn() {
  if (!manger || usedUp() || manger->isWon()) return;
  // A phrase's button goes in or out of the selection; a single word's is placed or taken back.
  if (manger->MODE == 0 && manger->isSelected(*this))
    manger->unClickBtn(*this);
  else
    manger->clickBtn(*this);
}
