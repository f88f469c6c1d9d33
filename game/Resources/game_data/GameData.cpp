/*
 * Reads the settings record from a JSON resource first, then creates an object and copies the
 * record into it, so the object exists even when reading fails.
 */
#include "game/Resources/game_data/GameData.h"

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

GameData& GameData::instantiate(engine::World& world) {
  GameDataRecord record;
  auto json = world.service<engine::Resources>().json(resourcePath);
  if (json) {
    auto parsed = engine::fromJsonValue<GameDataRecord>(*json, resourcePath);
    // Copied only after a successful parse, so a failed one leaves the built-in values whole.
    if (parsed)
      record = *parsed;
    else
      engine::log::error("Settings '" + std::string(resourcePath) + "' unusable (" + parsed.error +
                         "); using the built-in values");
  } else {
    engine::log::error("Settings '" + std::string(resourcePath) + "' missing (" + json.error +
                       "); using the built-in values");
  }
  engine::GameObject& object = world.createObject("gamedata");
  auto& data = object.addComponent<GameData>();
  // The cast limits the assignment to the settings fields; the component part stays untouched.
  static_cast<GameDataRecord&>(data) = record;
  return data;
}
