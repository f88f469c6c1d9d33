/*
 * Opens a map step in two halves. startStep first finds the step's record and has prepareLevel
 * check it; only then does it write the state other scenes share: the frame, then the hand-over,
 * and last the scene change. Each failed check leaves through the same refusal, so the caller gets
 * false before any of that state is written.
 */
#include "game/Script_main/WebsManger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/Step.h"

void WebsManger::start() {
  if (Manger_base::instance && Manger_base::instance->text_step_type)
    Manger_base::instance->text_step_type->setText("");
}

bool WebsManger::startStep(int id) {
  LevelLaunch launch{world(), id, 0};
  const auto refuse = [&](const std::string& reason) {
    engine::log::error(launch.stepName() + " refused: " + reason);
    return false;
  };

  if (!Steps_parent) return refuse("the launcher has no Steps_parent");
  const std::size_t count = Steps_parent->childCount();
  // Ids count from 1 and children from 0, so id 5 reads child 4. Id 0 has to stop here: as a
  // size_t, 0 - 1 wraps round to a huge index.
  if (id < 1 || static_cast<std::size_t>(id) > count)
    return refuse("there is no such step; the map has " + std::to_string(count));
  const Step* step = Steps_parent->child(static_cast<std::size_t>(id) - 1).getComponent<Step>();
  if (!step) return refuse("its object carries no Step");
  launch.pictureSet = step->img_url;

  // Everything is read and checked before the frame, the hand-over (HandOver) or the scene are touched.
  PreparedLevel level = prepareLevel(launch, step->type, step->json);
  if (!level) return refuse(level.fault);
  const PuzzleKind& kind = *world().service<PuzzleKinds>().byType(step->type);

  if (Manger_base* frame = Manger_base::instance.get()) {
    frame->now_step = id;
    frame->return_scene.clear();
    frame->checkLearn();
    if (frame->text_step_type) frame->text_step_type->setText(std::to_string(id) + kind.title);
  }
  // Clearing comes first: after level.handOver it would wipe the level just handed over.
  HandOver::in(world()).clear();
  if (level.handOver) level.handOver();
  // Pictures load synchronously, so the crossword's "after the last picture" is simply now.
  world().loadScene(kind.scene);
  return true;
}
