#pragma once

namespace engine {
class World;
}

// The scene "Game3": the top bar, the small grid of the handed-over puzzle, the word forming above the
// wheel, the wheel with its hint, video, shuffle and jar keys, the first daily puzzle's tutorial card and
// the daily won panel.
void buildGame3Scene(engine::World& world);
