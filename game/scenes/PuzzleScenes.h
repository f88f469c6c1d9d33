/*
 * Registers the scenes that stand in for puzzles without a board.
 */
#pragma once

namespace engine {
class World;
}

void registerPuzzleScenes(engine::World& world);
