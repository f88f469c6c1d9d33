// MainMenuExtras: buttons that other parts of the game put on the main menu (the daily puzzle's), a
// per-world service the game's content fills before the menu opens. The menu keeps one place for them,
// under the play button and the stage it has reached, and builds each there whenever it opens.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

struct MainMenuExtras {
  using Build = std::function<void(engine::World& world, engine::GameObject& menu, engine::Vec2 position)>;
  std::vector<Build> buttons;
};
