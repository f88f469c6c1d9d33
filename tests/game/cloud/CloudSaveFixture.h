// Devices of one player for the cloud-save tests: each its own stores (progress and settings), booted one
// at a time into a fresh game world ("Main" started, so the kept managers and the sync exist), syncing
// with the loopback stand-in of the service.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/net/WebClient.h"
#include "engine/store/Prefs.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/Script_main/CloudSync.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StoredKeys.h"
#include "game/app/GameContent.h"
#include "tests/tls/FakeSyncService.h"
#include "tests/tls/TestTls.h"

struct Device {
  engine::TemporaryPrefs prefs;
};

class CloudSaveFixture : public ::testing::Test {
 protected:
  ~CloudSaveFixture() override { world.reset(); }

  // The device's game started; it syncs with `address` (the service unless a test says otherwise).
  void boot(Device& device, const std::string& address = {}) {
    world.reset();
    device.prefs.reopen();
    world = std::make_unique<engine::World>();
    device.prefs.attach(*world);
    world->service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    world->service<engine::PointerInput>().attach(*world);
    world->platform().screenWidth = 414;
    world->platform().screenHeight = 896;
    engine::webClient(*world).setOptions({ca.caFile(), 2000, 4000, 64 * 1024});
    registerGameContent(*world);
    world->loadScene("Main");
    world->advanceFrames(1);
    sync().serviceAddress = address.empty() ? serviceAddress : address;
    world->advanceFrames(1);
  }

  CloudSync& sync() { return *CloudSync::instance; }
  CoinsManger& wallet() { return *CoinsManger::instance; }
  engine::KeyValueStore& progress() { return engine::prefs(*world); }

  // Frames go on (as the game loop would) until the sync and every request have ended.
  void settle() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    world->advanceFrames(1);
    while ((sync().busy() || engine::webClient(*world).inFlight() > 0) &&
           std::chrono::steady_clock::now() < giveUp) {
      world->advanceFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(sync().busy()) << "a sync never ended";
    world->advanceFrames(2);
  }
  // A sync now, waited for.
  void syncNow() {
    sync().syncSoon(0);
    settle();
  }

  int balance() { return wallet().coins; }
  int frontier() { return stored::frontier(*world); }
  std::string accountId() { return coin_ledger::account(*world).id; }

  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "sync-test"};
  testtls::FakeSyncService service{ca};
  // Where boot() points the sync: the stand-in, unless a test picks the real service.
  std::string serviceAddress = service.base();
  std::unique_ptr<engine::World> world;
};
