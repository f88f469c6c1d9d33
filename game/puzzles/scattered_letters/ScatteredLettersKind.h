#pragma once

namespace engine {
class World;
}

// The scattered letters (type 2, scene "Game2") in the world's registry of puzzle kinds. Its board is not in
// the game yet: the scene says it is on its way.
void registerScatteredLetters(engine::World& world);
