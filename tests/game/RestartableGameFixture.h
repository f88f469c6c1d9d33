// A game a test can close and start again on the same store file: the game's content and assets, a
// temporary store, "Main" started (so the kept managers exist), on the design's screen. The puzzle fixtures
// build on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/app/GameContent.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "tests/game/LaunchShipped.h"

class RestartableGameFixture : public ::testing::Test {
 protected:
  RestartableGameFixture() { boot(); }
  ~RestartableGameFixture() override { world.reset(); }

  // The game closed and started again: a new world on the same store file.
  void restart() {
    world.reset();
    prefs.reopen();
    boot();
  }

  // Opens a shipped step through the level launcher, as the map does; false when the launcher refuses it
  // or a scene other than `scene` opens.
  bool launchShipped(int step, const std::string& scene) { return launchShippedStep(*world, step, scene); }

  Manger_base& frame() { return *Manger_base::instance; }
  CoinsManger& wallet() { return *CoinsManger::instance; }
  engine::KeyValueStore& store() { return prefs.store(); }

  engine::TemporaryPrefs prefs;
  std::unique_ptr<engine::World> world;

 private:
  void boot() {
    world = std::make_unique<engine::World>();
    prefs.attach(*world);
    world->service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    world->service<engine::PointerInput>().attach(*world);
    world->platform().screenWidth = 414;
    world->platform().screenHeight = 896;
    registerGameContent(*world);
    world->loadScene("Main");
    world->advanceFrames(2);
  }
};
