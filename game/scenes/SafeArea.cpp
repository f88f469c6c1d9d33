#include "game/scenes/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

float topInset(const World& world) {
  return world.platform().safeArea.top;
}

float bottomInset(const World& world) {
  return world.platform().safeArea.bottom;
}

void belowTopInset(GameObject& object) {
  object.rect().anchoredPosition.y -= topInset(object.world());
}

void aboveBottomInset(GameObject& object) {
  object.rect().anchoredPosition.y += bottomInset(object.world());
}

void growOverTopInset(GameObject& bar) {
  bar.rect().sizeDelta.y += topInset(bar.world());
}
