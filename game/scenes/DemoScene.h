// The "Demo" scene: a look at what the engine draws and hears (gradient, nine-sliced buttons, Arabic
// labels, a letter row traced by dragging, a name field, a scroll list, the coin burst and a click).
#pragma once

namespace engine {
class World;
}

void registerDemoScene(engine::World& world);
