#include "game/Script_main/FollowOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

void FollowOffer::hideAll(engine::World& world) {
  for (FollowOffer* offer : world.findObjectsOfType<FollowOffer>(true)) offer->gameObject().setActive(false);
}

void FollowOffer::awake() {
  if (engine::prefs().getInt("follow", 0) == 1) gameObject().setActive(false);
}
