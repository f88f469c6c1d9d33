/*
 * Declares a scene's registration function; World needs only a forward declaration here.
 */
#pragma once

namespace engine {
class World;
}

void registerGame1Scene(engine::World& world);
