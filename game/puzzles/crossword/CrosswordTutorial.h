// The crossword's tutorial: a panel that asks for a question, then one that spells its answer on the stand.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

std::vector<engine::GameObject*> buildCrosswordTutorial(engine::World& world, engine::GameObject& overlay);
