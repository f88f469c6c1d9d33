/*
 * Registers the map with the world as the scene "Map".
 */
#pragma once

namespace engine {
class World;
}

void registerMapScene(engine::World& world);
