// The scene "Game2": the scattered letters' top bar, the picture with the hint keys beside it, the two
// word boxes, the traced word, the grid sized to the screen and the layer the path is drawn on, around
// its Manger2; and the templates (a tile row, a tile, a word box, a word label) the board is built from.
#pragma once

namespace engine {
class World;
}

void buildGame2Scene(engine::World& world);
void registerGame2Templates(engine::World& world);
