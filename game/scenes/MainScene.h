// The "Main" scene: the first scene, which builds the kept objects, and the game's home screen.
#pragma once

namespace engine {
class World;
}

void registerMainScene(engine::World& world);
