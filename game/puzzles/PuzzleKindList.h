#pragma once

namespace engine {
class World;
}

// Every puzzle kind of the game, into the world's registry (PuzzleKinds.h), with its scene.
void registerPuzzleKinds(engine::World& world);
