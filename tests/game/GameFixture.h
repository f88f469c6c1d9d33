// A fresh game for one test: a world with the game's scenes, the assets, a temporary store and the
// "Main" scene opened (so the kept objects exist), on the simulated clock. Links are recorded, never opened;
// purchases go to the local store, which shows its purchase sheet.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/LocalPurchases.h"
#include "engine/app/Resources.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/app/GameContent.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    prefs.attach(world);
    // The design's screen at one pixel a unit, so that screenshots and canvas points line up.
    world.platform().screenWidth = 414;
    world.platform().screenHeight = 896;
    world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    // The desktop's store, as the app sets it up: it answers at once, with its files beside the progress.
    engine::useLocalPurchases(world, {}, "game_data/store_catalogue", prefs.directory());
    world.service<engine::PointerInput>().attach(world);
    registerGameContent(world);
    world.service<engine::Links>().setOpener([this](const std::string& url) { openedLinks.push_back(url); });
  }

  // Opens "Main" and lets its objects start.
  void startGame() { openScene("Main"); }
  void openScene(const std::string& name) {
    world.loadScene(name);
    world.advanceFrames(2);
  }

  Manger_base& frame() { return *Manger_base::instance; }
  CoinsManger& wallet() { return *CoinsManger::instance; }
  engine::KeyValueStore& store() { return prefs.store(); }

  engine::TemporaryPrefs prefs;
  engine::World world;
  std::vector<std::string> openedLinks;
};

// The object a helper needs, or the test stops with `what`: a helper that returns a reference cannot ASSERT,
// and gtest reports the exception as the test's failure.
template <class T>
T& required(T* object, const std::string& what) {
  if (!object) throw std::runtime_error(what);
  return *object;
}

// The game started: "Main" open and its kept managers alive.
class StartedGameFixture : public GameFixture {
 protected:
  void SetUp() override { startGame(); }
};
