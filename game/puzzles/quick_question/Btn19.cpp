#include "game/puzzles/quick_question/Btn19.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
  if (manger->MODE != 0) {
    manger->clickBtn(*this);
    return;
  }
  isBtnClicked = !isBtnClicked;
  if (background) background->color = isBtnClicked ? Manger19::selectedColor : engine::Color::white();
  if (isBtnClicked)
    manger->clickBtn(*this);
  else
    manger->unClickBtn(*this);
}
