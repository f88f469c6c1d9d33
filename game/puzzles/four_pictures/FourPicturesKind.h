#pragma once

namespace engine {
class World;
}

// The four pictures (type 4, scene "Game4") in the world's registry of puzzle kinds.
void registerFourPictures(engine::World& world);
