/*
 * Each enable starts a coroutine that waits, then deactivates the object.
 */
#include "game/AutoHide.h"

#include "engine/core/GameObject.h"

void AutoHide::onEnable() {
  startRoutine(hideLater());
}

engine::Routine AutoHide::hideLater() {
  co_await engine::seconds(seconds);
  gameObject().setActive(false);
}
