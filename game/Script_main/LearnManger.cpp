/*
 * Walks one overlay through a puzzle type's panels with a single event counter, and holds the
 * frame's isLearnMood true from awake to onDestroy.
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

engine::Ref<engine::GameObject> LearnManger::panel(int type, std::size_t k) const {
  auto it = panels.find(type);
  if (it == panels.end() || k >= it->second.size()) return {};
  return it->second[k];
}

void LearnManger::learn(int type) {
  // The count before this event is the panel's index. With two panels, event 0 shows panel 0,
  // event 1 swaps it for panel 1, and event 2 destroys the overlay.
  const std::size_t n = static_cast<std::size_t>(nowLearnStep);
  ++nowLearnStep;
  auto it = panels.find(type);
  if (it == panels.end() || it->second.empty()) return;
  const std::vector<engine::Ref<engine::GameObject>>& own = it->second;
  if (n >= own.size()) {
    world().destroy(gameObject());
    return;
  }
  show(own[n], true);
  if (n > 0) show(own[n - 1], false);
}
