// The gift-code service of a test: a CA made for the test, the real service on a free loopback port, and
// a world whose web client trusts that CA alone.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "game/CoinsCode.h"
#include "tests/tls/TestTls.h"

struct GiftService {
  // The world's client trusts the test CA, and `code` asks this service.
  void attach(engine::World& world, CoinsCode& code) {
    engine::webClient(world).setOptions({ca.caFile(), 2000, 4000, 16 * 1024});
    code.serviceAddress = service.base();
  }
  // Frames go on (as the game loop would) until every check of `code` has its reply.
  static void settle(engine::World& world, CoinsCode& code) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (code.waiting() > 0 && std::chrono::steady_clock::now() < giveUp) {
      world.advanceFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(code.waiting(), 0) << "a check never ended";
    world.advanceFrames(2);
  }

  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "gift-test"};
  testtls::LoopbackGiftService service{ca};
};
