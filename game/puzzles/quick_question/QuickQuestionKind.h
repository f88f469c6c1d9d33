#pragma once

namespace engine {
class World;
}

// The quick question (type 19, scene "Game19") in the world's registry of puzzle kinds. Its board is not in
// the game yet: the scene says it is on its way.
void registerQuickQuestion(engine::World& world);
