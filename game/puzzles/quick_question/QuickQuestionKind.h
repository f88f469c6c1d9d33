#pragma once

namespace engine {
class World;
}

// The quick question (type 19, scene "Game19") in the world's registry of puzzle kinds.
void registerQuickQuestion(engine::World& world);
