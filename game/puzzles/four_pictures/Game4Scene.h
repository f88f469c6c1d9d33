// The scene "Game4": the four pictures in their frames under the top bar, the answer row, the twelve letter
// keys and the hint bar around its Manger4, the enlarged picture, and the template of an answer cell.
#pragma once

namespace engine {
class World;
}

void buildGame4Scene(engine::World& world);
void registerGame4Templates(engine::World& world);
