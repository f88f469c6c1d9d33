#include "game/scenes/MapScene.h"

void registerMapScene(engine::World&) {}
