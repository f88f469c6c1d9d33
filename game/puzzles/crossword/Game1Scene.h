// The scene "Game1": the crossword's top bar, clue row, grid room and letter stand around its Manger1,
// and the two templates (a strip, a cell) its grid is built from.
#pragma once

namespace engine {
class World;
}

void buildGame1Scene(engine::World& world);
void registerGame1Templates(engine::World& world);
