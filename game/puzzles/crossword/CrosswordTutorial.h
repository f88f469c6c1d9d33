// The crossword's tutorial: a panel that asks for a question, then one that spells its answer on the stand.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class Manger1;

std::vector<engine::GameObject*> buildCrosswordTutorial(engine::World& world, engine::GameObject& overlay);
// Where the open question's clue is drawn: its words and its picture, those shown.
std::vector<engine::Rect> clueParts(const Manger1& crossword);
