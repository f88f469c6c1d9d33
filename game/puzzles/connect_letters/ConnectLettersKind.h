#pragma once

namespace engine {
class World;
}

// The connect letters (type 3, scene "Game3") in the world's registry of puzzle kinds: a step of it carries
// no level record; its scene says the puzzle is on its way.
void registerConnectLetters(engine::World& world);
