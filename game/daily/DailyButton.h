#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The main menu's "لغز اليوم" button, which opens the daily screen; a badge on it while today's puzzle is
// unsolved.
void buildDailyButton(engine::World& world, engine::GameObject& parent, engine::Vec2 position);
