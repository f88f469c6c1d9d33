#pragma once

namespace engine {
class World;
}

// The question segments (type 6, scene "Game6") in the world's registry of puzzle kinds.
void registerQuestionSegments(engine::World& world);
