/*
 * Hands one world to the register function of each included scene header in turn; a new scene
 * module needs its call added here.
 */
#include "game/GameContent.h"

#include "game/scenes/FinshScene.h"
#include "game/scenes/Game1Scene.h"
#include "game/scenes/LearnTemplate.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/PuzzleScenes.h"

void registerGameContent(engine::World& world) {
  registerMainScene(world);
  registerMapScene(world);
  registerGame1Scene(world);
  registerPuzzleScenes(world);
  registerLearnTemplate(world);
  registerFinshScene(world);
}
