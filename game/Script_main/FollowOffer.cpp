/*
 * Switches offer cards off as whole objects: one by itself as it wakes, or all of them in one
 * sweep after payment.
 */
#include "game/Script_main/FollowOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/Script_main/StoredKeys.h"

void FollowOffer::hideAll(engine::World& world) {
  for (FollowOffer* offer : world.findObjectsOfType<FollowOffer>(true)) offer->gameObject().setActive(false);
}

void FollowOffer::awake() {
  if (stored::follow.read(engine::prefs(world())) == 1) gameObject().setActive(false);
}
