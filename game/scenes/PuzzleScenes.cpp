#include "game/scenes/PuzzleScenes.h"

void registerPuzzleScenes(engine::World&) {}
