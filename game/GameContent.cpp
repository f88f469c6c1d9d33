#include "game/GameContent.h"

#include "game/scenes/DemoScene.h"
#include "game/scenes/FinshScene.h"
#include "game/scenes/MainScene.h"

void registerGameContent(engine::World& world) {
  registerMainScene(world);
  registerFinshScene(world);
  registerDemoScene(world);
}
