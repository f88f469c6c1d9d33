// Opens a shipped step through the level launcher, as the map does after its stage animation: a launcher of
// the test's own over the shipped step records, started a frame first (it clears the title), then the
// scene's first frames. False when the launcher refuses the step or a scene other than `scene` opens.
#pragma once

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"

inline bool launchShippedStep(engine::World& world, int step, const std::string& scene) {
  engine::GameObject& launcherObject = world.createObject("WebsManger");
  auto& launcher = launcherObject.addComponent<WebsManger>();
  engine::GameObject& steps = world.createObject("Steps_parent", &launcherObject);
  buildStepObjects(world, steps);
  launcher.Steps_parent = engine::Ref<engine::GameObject>(&steps);
  world.advanceFrames(1);
  if (!launcher.startStep(step)) return false;
  world.advanceFrames(3);
  return world.activeSceneName() == scene;
}

// The first shipped step of puzzle type `type`; 0 when no step ships one.
inline int firstShippedStepOf(engine::World& world, int type) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i)
    if (records.steps[i].type == type) return static_cast<int>(i) + 1;
  return 0;
}
