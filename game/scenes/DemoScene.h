// The "Demo" scene: a look at what the engine draws and hears (gradient, nine-sliced buttons, Arabic
// labels, a letter row traced by dragging, a name field, a scroll list, the coin burst and a click).
// It is not part of the game's content: the binary registers it only for `huruf --scene Demo`.
#pragma once

namespace engine {
class World;
}

void registerDemoScene(engine::World& world);
