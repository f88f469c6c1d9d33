// The step records of the map, read from the resource "steps/steps" (assets/steps/steps.json):
//
//   {"steps": [{"type": 1, "img_url": 1, "json": <level>}, ...]}
//
// one entry per step in step order. The level is a nested JSON object, a JSON text string, or null while
// the step is not authored yet. buildStepObjects turns them into the children of the launcher's
// Steps_parent, each carrying a Step; the map scene calls it once on its empty container:
//
//   GameObject& steps = world.createObject("Steps_parent", &mapRoot);
//   buildStepObjects(world, steps);
//   launcher.Steps_parent = &steps;
#pragma once

// A record holds its level as a JSON value, so the whole JSON library comes with this header.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
class GameObject;
class Resources;
class World;
}  // namespace engine

struct StepRecord {
  int type = 0;
  int img_url = 0;
  engine::Json json;
  HURUF_JSON_MEMBERS(StepRecord, type, img_url, json)

  // The level as a Step carries it: a string as it is, null as the empty text, a nested value written
  // out as compact JSON.
  std::string jsonText() const;
};

struct StepRecords {
  std::vector<StepRecord> steps;
  HURUF_JSON_MEMBERS(StepRecords, steps)

  static constexpr const char* resourcePath = "steps/steps";

  // The records of the resource. A missing or malformed file gives no records and one log line that
  // names the file and the fault.
  static StepRecords load(engine::Resources& resources);
};

// Appends one child to stepsParent per record, named by its step number ("1", "2", ...: the number
// continues after any children already there), each carrying a Step with the record's type, picture set
// and level text. Returns the number of children made.
int buildStepObjects(engine::World& world, engine::GameObject& stepsParent, const StepRecords& records);
// The same with the records of the resource "steps/steps".
int buildStepObjects(engine::World& world, engine::GameObject& stepsParent);
