// Everything the game registers with a world: its scenes and templates.
#pragma once

namespace engine {
class World;
}

void registerGameContent(engine::World& world);
// Opens a shipped step through the level launcher, as the map does after its stage animation (for level
// authors and benchmarks: huruf --step N). The game's kept managers must exist.
void openShippedStep(engine::World& world, int step);
