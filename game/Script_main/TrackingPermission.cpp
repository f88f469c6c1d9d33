/*
 * Writes one info line when the component starts, its wording chosen by whether the platform is
 * iOS; the player is asked nothing here.
 */
#include "game/Script_main/TrackingPermission.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void TrackingPermission::start() {
  if (world().platform().isIos())
    engine::log::info("Tracking authorization is asked by the iOS advertising adapter.");
  else
    engine::log::info("Tracking authorization status not queried: the platform is not iOS.");
}
