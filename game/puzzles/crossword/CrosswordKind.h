#pragma once

namespace engine {
class World;
}

// The crossword (type 1, scene "Game1") in the world's registry of puzzle kinds.
void registerCrossword(engine::World& world);
