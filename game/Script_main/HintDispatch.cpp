#include "game/Script_main/HintDispatch.h"

#include <map>

#include "engine/core/World.h"

namespace {

std::map<std::string, SceneHint>& hintTable() {
  static std::map<std::string, SceneHint> table;
  return table;
}

}  // namespace

void registerSceneHint(const std::string& sceneName, SceneHint hint) { hintTable()[sceneName] = std::move(hint); }

void giveSceneHint(engine::World& world, int amount) {
  auto& table = hintTable();
  auto it = table.find(world.activeSceneName());
  if (it != table.end() && it->second) it->second(world, amount);
}
