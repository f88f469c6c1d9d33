#pragma once

namespace engine {
class World;
}

// The question segments (type 6, scene "Game6") in the world's registry of puzzle kinds. Its board is not in
// the game yet: the scene says it is on its way.
void registerQuestionSegments(engine::World& world);
