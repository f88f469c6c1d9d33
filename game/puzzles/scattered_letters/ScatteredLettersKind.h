#pragma once

namespace engine {
class World;
}

// The scattered letters (type 2, scene "Game2") in the world's registry of puzzle kinds.
void registerScatteredLetters(engine::World& world);
