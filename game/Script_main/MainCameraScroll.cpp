#include "game/Script_main/MainCameraScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"

void MainCameraScroll::update() {
  auto& pointer = engine::PointerInput::of(world());
  if (!pointer.held()) return;
  // panSpeed times the fixed step is 1 at the authored values: the view moves one unit per unit dragged.
  const float move = -pointer.axis("Mouse Y") * panSpeed * float(engine::Time::fixedDeltaTime);
  rect().anchoredPosition.y += move;
}
