/*
 * Steps a tutorial overlay through its panels, one reported event at a time, and keeps the frame's
 * isLearnMood raised from awake until onDestroy.
 */
#include "game/Script_main/LearnManger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Script_main/Manger_base.h"

namespace {

void show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (panel) panel->setActive(visible);
}

}  // namespace

void LearnManger::awake() {
  world().dontDestroyOnLoad(gameObject());
  if (Manger_base::instance) Manger_base::instance->isLearnMood = true;
}

void LearnManger::onDestroy() {
  if (Manger_base::instance) Manger_base::instance->isLearnMood = false;
}

void LearnManger::learn(int type) {
  const int n = nowLearnStep;
  // Counted before the type is checked, so an event of an unknown type still uses up a step.
  nowLearnStep = n + 1;
  if (type == 1) {
    if (n == 0) {
      show(type1panel1, true);
    } else if (n == 1) {
      show(type1panel2, true);
      show(type1panel1, false);
    } else {
      world().destroy(gameObject());
    }
    return;
  }
  const engine::Ref<engine::GameObject>* panels[] = {&type2panel, &type3panel, &type4panel, &type5panel,
                                                     &type6panel};
  // Guards the index below: type 2 reads entry 0 and type 6 reads entry 4.
  if (type < 2 || type > 6) return;
  if (n == 0)
    show(*panels[type - 2], true);
  else
    world().destroy(gameObject());
}
