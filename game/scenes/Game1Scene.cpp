/*
 * Registers nothing: the body is empty, so the world stays unchanged.
 */
#include "game/scenes/Game1Scene.h"

void registerGame1Scene(engine::World&) {}
