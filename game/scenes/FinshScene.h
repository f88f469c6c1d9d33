// The "finsh" scene: shown once the last step is solved, with the way back to the main menu.
#pragma once

namespace engine {
class World;
}

void registerFinshScene(engine::World& world);
