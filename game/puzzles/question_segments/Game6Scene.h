// The scene "Game6": the question segments' top bar, question stands and hint panel (selection line,
// hints, segment keys) around its Manger6, and the four templates (a stand, a question row, a row of
// keys, a key) its board is built from.
#pragma once

namespace engine {
class World;
}

void buildGame6Scene(engine::World& world);
void registerGame6Templates(engine::World& world);
