/*
 * Reads the world's build settings out of a JSON resource on first use and hands out the same
 * stored copy afterwards.
 */
#include "game/Script_main/BuildSettings.h"

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Per world, so each test and run reads its own assets.
struct LoadedBuildSettings {
  bool loaded = false;
  BuildSettings settings;
};

}  // namespace

const BuildSettings& BuildSettings::of(engine::World& world) {
  auto& slot = world.service<LoadedBuildSettings>();
  if (!slot.loaded) {
    // Set before the read, so a missing or malformed resource is tried and logged once; later
    // calls return the defaults already in the slot.
    slot.loaded = true;
    auto json = world.service<engine::Resources>().json(resourcePath);
    auto parsed = json ? engine::fromJsonValue<BuildSettings>(*json, resourcePath) : engine::JsonResult<BuildSettings>{};
    if (parsed)
      slot.settings = *parsed;
    else
      engine::log::error("Build settings '" + std::string(resourcePath) + "' unusable (" +
                         (json ? parsed.error : json.error) + "); links and services stay unset");
  }
  return slot.settings;
}
