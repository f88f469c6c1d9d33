// Rewards killed half-way: the follow reward and an accepted gift code each pay coins and write a marker
// that they were paid (the stored "follow", the redeemed-code list). The game is killed with SIGKILL at
// the one moment that matters, right after the wallet took the coins and before anything else was
// written; on the next start the store holds the whole reward or none of it, so it can never pay twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/InputField.h"
#include "game/CoinsCode.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StoredKeys.h"
#include "tests/game/coins_code/GiftService.h"
#include "tests/game/reliability/ChildProcess.h"
#include "tests/game/reliability/GameOnStore.h"

namespace reliability {
namespace {

// On the wallet's "+N" badge, which the wallet shows as soon as it has added coins: the process dies
// there, as a kill -9 landing between the coins and the write that follows them.
class KillOnGain : public engine::Component {
 protected:
  void onEnable() override { ::raise(SIGKILL); }
};

void killAtTheNextGain(GameOnStore& game) {
  game.wallet().gain->addComponent<KillOnGain>();
}

struct Stored {
  int coins;
  int marker;
};

// Runs the child to its death and reads what it left in the store; `marker` reads the reward's own mark.
Stored runUntilKilled(const std::string& path, const std::function<int(Reporter&)>& body,
                      const std::function<int(engine::KeyValueStore&)>& marker) {
  ChildProcess child(body);
  const auto lines = child.remainingLines();
  const int status = child.wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << describeStatus(status) << (lines.empty() ? "" : ", last report: " + lines.back());
  auto store = engine::KeyValueStore::open(path);
  return {stored::coins.read(*store), marker(*store)};
}

TEST(ReliabilityRewardKills, TheFollowRewardKilledAfterItsCoinsIsWholeOrAbsentAndPaysOnce) {
  engine::TemporaryPrefs folder;
  const std::string path = folder.directory() + "follow.db";
  const Stored left = runUntilKilled(
      path,
      [&](Reporter& report) {
        GameOnStore game(path);
        killAtTheNextGain(game);
        game.frame().follow();
        game.world.advanceSeconds(6);
        report.line("the reward was paid and the game lived");
        return 0;
      },
      [](engine::KeyValueStore& store) { return stored::follow.read(store); });
  EXPECT_TRUE((left.coins == 100 && left.marker == 0) || (left.coins == 150 && left.marker == 1))
      << left.coins << " coins with \"follow\" " << left.marker << ": the next start would pay again";

  // The player presses follow again at the next start: 50 coins in all, never 100.
  GameOnStore again(path);
  again.frame().follow();
  again.world.advanceSeconds(6);
  EXPECT_EQ(again.wallet().coins, 150);
  EXPECT_EQ(stored::follow.read(again.store()), 1);
}

// The child's gift-code panel, as the tests of the panel build it, asking the parent's service.
CoinsCode& giftPanel(GameOnStore& game, GiftService& gift) {
  engine::World& world = game.world;
  engine::GameObject& root = world.createObject("gift_test");
  auto& panel = world.createObject("coins_code_panel", &root);
  auto& err = world.createObject("err", &panel);
  err.setActive(false);
  auto& field = world.createObject("inputField", &panel).addComponent<engine::InputField>();
  auto& code = root.addComponent<CoinsCode>();
  code.coins_code_panel = engine::Ref<engine::GameObject>(&panel);
  code.err = engine::Ref<engine::GameObject>(&err);
  code.inputField = engine::Ref<engine::InputField>(&field);
  gift.attach(world, code);
  world.advanceFrames(1);
  return code;
}

void redeem(GameOnStore& game, GiftService& gift, const std::string& typed) {
  CoinsCode& code = giftPanel(game, gift);
  code.inputField->setText(typed);
  GiftService::settle(game.world, code);
}

int redeemedCodes(engine::KeyValueStore& store) {
  return stored::countcodes.read(store);
}

TEST(ReliabilityRewardKills, AGiftCodeKilledAfterItsCoinsIsWholeOrAbsentAndPaysOnce) {
  GiftService gift;
  ASSERT_GT(gift.service.port, 0);
  // The service accepts it any number of times: only the game's own list stops a second payment.
  gift.service.book.add({"SHARE", 70, std::nullopt, 0, 0, false});
  engine::TemporaryPrefs folder;
  const std::string path = folder.directory() + "gift.db";
  const Stored left = runUntilKilled(
      path,
      [&](Reporter& report) {
        GameOnStore game(path);
        killAtTheNextGain(game);
        redeem(game, gift, "SHARE");
        report.line("the code was paid and the game lived");
        return 0;
      },
      redeemedCodes);
  EXPECT_TRUE((left.coins == 100 && left.marker == 0) || (left.coins == 170 && left.marker == 1))
      << left.coins << " coins with " << left.marker << " codes redeemed: the same code would pay again";

  // Typed again at the next start: 70 coins in all.
  GameOnStore again(path);
  redeem(again, gift, "SHARE");
  EXPECT_EQ(again.wallet().coins, 170);
  EXPECT_EQ(redeemedCodes(again.store()), 1);
}

}  // namespace
}  // namespace reliability
