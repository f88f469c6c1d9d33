// Everything the game registers with a world: its scenes and templates.
#pragma once

namespace engine {
class World;
}

void registerGameContent(engine::World& world);
