/*
 * Builds a playable world on a given store file and drives it without a display loop: time moves
 * only when frames are advanced by hand. The constructor keeps the crossword records it loads, and
 * openCrossword later builds its step list from them.
 */
#include "tests/game/reliability/GameOnStore.h"

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/store/Prefs.h"
#include "game/app/GameContent.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/WebsManger.h"

namespace reliability {

GameOnStore::GameOnStore(const std::string& storePath, const std::string& assetsRoot) {
  // The store goes in before any content or scene, so "Main" already starts on the file's
  // progress.
  world.service<engine::Prefs>().use(engine::KeyValueStore::open(storePath));
  world.service<engine::Resources>().setRoot(assetsRoot);
  world.service<engine::PointerInput>().attach(world);
  world.platform().screenWidth = 414;
  world.platform().screenHeight = 896;
  registerGameContent(world);
  world.loadScene("Main");
  world.advanceFrames(2);
  // Keeps only type 1 records that have JSON, in their loaded order.
  for (const StepRecord& record : StepRecords::load(world.service<engine::Resources>()).steps)
    if (record.type == 1 && !record.json.is_null()) crosswords_.steps.push_back(record);
}

engine::KeyValueStore& GameOnStore::store() { return engine::prefs(world); }

Manger_base& GameOnStore::frame() {
  return *Manger_base::instance;
}
CoinsManger& GameOnStore::wallet() {
  return *CoinsManger::instance;
}

bool GameOnStore::openCrossword(int step) {
  // The empty check also keeps the modulo below from dividing by zero.
  if (crosswords_.steps.empty() || step < 1) return false;
  StepRecords steps;
  // Wraps round the crosswords: with 3 of them, step 5 gives indexes 0, 1, 2, 0, 1, so it plays
  // the second.
  for (int i = 0; i < step; ++i)
    steps.steps.push_back(crosswords_.steps[size_t(i) % crosswords_.steps.size()]);
  engine::GameObject& launcherObject = world.createObject("WebsManger");
  auto& launcher = launcherObject.addComponent<WebsManger>();
  engine::GameObject& stepsParent = world.createObject("Steps_parent", &launcherObject);
  buildStepObjects(world, stepsParent, steps);
  // Set before the frame advances, so the launcher's first frame already has its steps.
  launcher.Steps_parent = engine::Ref<engine::GameObject>(&stepsParent);
  world.advanceFrames(1);
  if (!launcher.startStep(step)) return false;
  // The scene opens at the end of a frame, builds its grid in the next, and its cells settle in the third.
  world.advanceFrames(3);
  return world.activeSceneName() == "Game1";
}

}  // namespace reliability
