/*
 * Wires the game into a world: registerGameContent adds the link schemes, scenes, puzzle kinds,
 * the menu's daily button and the daily dates' tie to the cloud sync. openShippedStep opens one
 * step without the map scene, by building a launcher and the step objects on the spot.
 */
#include "game/app/GameContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/daily/DailyButton.h"
#include "game/daily/DailyCloudLink.h"
#include "game/daily/DailyScene.h"
#include "game/puzzles/PuzzleKindList.h"
#include "game/scenes/FinshScene.h"
#include "game/scenes/LearnTemplate.h"
#include "game/scenes/MainMenuExtras.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapScene.h"

void openShippedStep(engine::World& world, int step) {
  engine::GameObject& launcherObject = world.createObject("WebsManger");
  auto& launcher = launcherObject.addComponent<WebsManger>();
  engine::GameObject& steps = world.createObject("Steps_parent", &launcherObject);
  buildStepObjects(world, steps);
  // Must be set before startStep, which refuses every step while the launcher has no parent. A
  // refusal shows only in the log, as the result is not passed on.
  launcher.Steps_parent = engine::Ref<engine::GameObject>(&steps);
  launcher.startStep(step);
}

void registerGameContent(engine::World& world) {
  // The app schemes of the store and social links in the build settings.
  for (const char* scheme : {"market", "itms-apps", "instagram", "fb"})
    world.service<engine::Links>().allowScheme(scheme);
  registerMainScene(world);
  registerMapScene(world);
  registerPuzzleKinds(world);
  registerLearnTemplate(world);
  registerFinshScene(world);
  registerDailyScene(world);
  // Appended to a list, so registering twice with one world would list the button twice.
  world.service<MainMenuExtras>().buttons.push_back(buildDailyButton);
  linkDailyToCloudSync(world);
}
