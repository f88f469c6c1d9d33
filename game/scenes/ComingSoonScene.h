// The scene of a puzzle kind whose board is not in the game yet: the frame shows the level's title above a
// card that says the puzzle is on its way, with the way back to the map.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}

void buildComingSoonScene(engine::World& world, engine::Color accent);
