/*
 * Reads the map's step list from the resources and builds one child object with a Step for each
 * record, in the order of the list.
 */
#include "game/Script_main/StepRecords.h"

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "game/Script_main/Step.h"

std::string StepRecord::jsonText() const {
  if (json.is_null()) return {};
  // Dumping a string would wrap it in quotes and escape it, so text is returned as it stands.
  if (const auto* text = json.get_ptr<const std::string*>()) return *text;
  return engine::dumpJson(json);
}

StepRecords StepRecords::load(engine::Resources& resources) {
  engine::JsonResult<engine::Json> file = resources.json(resourcePath);
  // The loader has logged a missing file, the reader a malformed one.
  if (!file) return {};
  engine::JsonResult<StepRecords> records = engine::fromJsonValue<StepRecords>(*file, resourcePath);
  if (!records) return {};
  // The records are part of a local result, so without the move the return would copy each level's
  // JSON.
  return std::move(*records);
}

int buildStepObjects(engine::World& world, engine::GameObject& stepsParent, const StepRecords& records) {
  engine::World::BuildScope scope(world);
  for (const StepRecord& record : records.steps) {
    // The count is taken again for each child: with two already there, the first new one is "3".
    engine::GameObject& child = stepsParent.addChild(std::to_string(stepsParent.childCount() + 1));
    child.addComponent<Step>(record.type, record.img_url, record.jsonText());
  }
  return static_cast<int>(records.steps.size());
}

int buildStepObjects(engine::World& world, engine::GameObject& stepsParent) {
  return buildStepObjects(world, stepsParent, StepRecords::load(world.service<engine::Resources>()));
}
