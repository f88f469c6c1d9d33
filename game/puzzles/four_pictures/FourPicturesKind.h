#pragma once

namespace engine {
class World;
}

// The four pictures (type 4, scene "Game4") in the world's registry of puzzle kinds. Its board is not in the
// game yet: the scene says it is on its way.
void registerFourPictures(engine::World& world);
