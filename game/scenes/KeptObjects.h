// The four objects that live through every scene: the frame (Manger_base, with its canvas, level title
// and panels), the coin wallet (balance, coin effect, buy-coins panel), the sound effects and the
// advertising manager. The first scene builds them; a later copy removes itself.
#pragma once

namespace engine {
class World;
}

void buildKeptObjects(engine::World& world);
