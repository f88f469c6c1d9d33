// What the shipped game registers: its own scenes, and not the engine's demo, which the binary adds
// only when `--scene Demo` asks for it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/app/GameContent.h"

namespace {

TEST(GameContent, RegistersTheGameScenesButNotTheDemo) {
  engine::World world;
  registerGameContent(world);
  for (const char* scene : {"Main", "Map", "Game1", "finsh"}) EXPECT_TRUE(world.hasScene(scene)) << scene;
  EXPECT_FALSE(world.hasScene("Demo"));
}

}  // namespace
