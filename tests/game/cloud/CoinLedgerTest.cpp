// The coin ledger on one device: what it records, what survives a kill and a frontier win, and how a
// service's reply is taken in (each change once, whatever the order the devices synced in).
#include <gtest/gtest.h>

#include <numeric>

#include "engine/store/Settings.h"
#include "game/puzzles/BonusWords.h"
#include "tests/game/cloud/CloudSaveFixture.h"

namespace {

class CoinLedgerTest : public CloudSaveFixture {
 protected:
  // An address nobody answers on: the device is offline.
  void SetUp() override { boot(device, "https://127.0.0.1:1"); }

  void giveAccount() {
    coin_ledger::adoptAccount(*world, {"0123456789ABCDEFGHJKMNPQRS", std::string(43, 'x')});
  }
  long long pendingSum() {
    const auto changes = coin_ledger::pending(*world);
    return std::accumulate(changes.begin(), changes.end(), 0LL,
                           [](long long sum, const coin_ledger::Change& c) { return sum + c.amount; });
  }
  std::vector<std::string> pendingKinds() {
    std::vector<std::string> kinds;
    for (const auto& change : coin_ledger::pending(*world))
      kinds.push_back(change.kind + " " + std::to_string(change.amount));
    return kinds;
  }

  Device device;
};

TEST_F(CoinLedgerTest, ProgressBeforeTheAccountIsItsOpeningAndEveryLaterChangeAnEntry) {
  wallet().addCoins(40, CoinKind::win);
  EXPECT_TRUE(coin_ledger::pending(*world).empty()) << "no account yet: nothing to record";
  giveAccount();
  wallet().addCoins(25, CoinKind::win);
  wallet().removeCoins(10);
  wallet().addCoins(150000, CoinKind::purchase);
  EXPECT_EQ(pendingKinds(), (std::vector<std::string>{"opening 40", "win 25", "hint -10", "purchase 100000",
                                                      "purchase 50000"}));
  EXPECT_EQ(coin_ledger::startCoins() + pendingSum(), balance());
  // Each change has its own id.
  std::set<std::string> ids;
  for (const auto& change : coin_ledger::pending(*world)) ids.insert(change.id);
  EXPECT_EQ(ids.size(), 5u);
}

TEST_F(CoinLedgerTest, BonusWordCoinsPaidInsideTheirTransactionReachTheLedgerAtOnce) {
  giveAccount();
  ASSERT_TRUE(keepBonusWords(progress(), "bonus_words", BonusWords(), 10));
  EXPECT_EQ(pendingKinds(), std::vector<std::string>{"bonus 10"});
  for (const std::string& key : progress().keys()) EXPECT_NE(key.rfind("ledger_", 0), 0u) << key;
}

TEST_F(CoinLedgerTest, AChangeLeftInTheProgressStoreByAKillMovesOnceAtTheNextStart) {
  giveAccount();
  // What a kill right after the balance's transaction leaves: the balance and its change's mark.
  progress().transaction([&] {
    stored::coins.write(progress(), 125);
    progress().setString("ledger_killed-0000000001", "win 25");
    return true;
  });
  boot(device, "https://127.0.0.1:1");
  EXPECT_EQ(pendingKinds(), std::vector<std::string>{"win 25"});
  EXPECT_FALSE(progress().hasKey("ledger_killed-0000000001"));
  coin_ledger::settle(*world);
  boot(device, "https://127.0.0.1:1");
  EXPECT_EQ(pendingKinds(), std::vector<std::string>{"win 25"});
  EXPECT_EQ(balance(), 125);
}

TEST_F(CoinLedgerTest, AChangeStillInsideATransactionWhenAFrontierWinWipesTheStoreIsKept) {
  giveAccount();
  // A bonus paid inside a caller's transaction, then the frontier step won.
  progress().transaction([&] {
    wallet().addCoins(5, CoinKind::bonus);
    return true;
  });
  Manger_base::instance->now_step = 1;
  Manger_base::instance->won();
  const auto kinds = pendingKinds();
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0], "bonus 5");
  EXPECT_EQ(kinds[1].rfind("win ", 0), 0u);
  EXPECT_EQ(coin_ledger::startCoins() + pendingSum(), balance());
  EXPECT_EQ(frontier(), 2);
}

// Device A has its own win pending; device B's changes reach it in one reply with A's, or before A's.
TEST_F(CoinLedgerTest, RepliesTakenInEitherOrderOrTwiceCountEachChangeOnce) {
  giveAccount();
  wallet().addCoins(20, CoinKind::win);
  const std::string mine = coin_ledger::pending(*world).front().id;
  // B synced first (its changes numbered 1, 2, A's 3), or A did (A's 1, B's 2, 3).
  const coin_ledger::SyncedChange b1{"deviceb-1", 15, 1}, b2{"deviceb-2", -10, 2}, a1{mine, 20, 3};
  const coin_ledger::SyncedChange a1First{mine, 20, 1}, b1Late{"deviceb-1", 15, 2},
      b2Late{"deviceb-2", -10, 3};
  struct Case {
    std::vector<std::vector<coin_ledger::SyncedChange>> replies;
    std::vector<std::int64_t> cursors;
  };
  const Case cases[] = {
      {{{b1, b2, a1}}, {3}},
      {{{b1, b2}, {a1}}, {2, 3}},
      {{{b1, b2, a1}, {b1, b2, a1}}, {3, 3}},
      {{{a1First}, {b1Late, b2Late}}, {1, 3}},
      {{{a1First}, {a1First, b1Late, b2Late}}, {1, 3}},
  };
  for (const Case& c : cases) {
    boot(device, "https://127.0.0.1:1");
    // Each case starts from the same device: the win pending, nothing taken in yet.
    engine::settings(*world).setString("cloud_cursor", "0");
    engine::settings(*world).setString("cloud_change_" + mine, "win 20");
    stored::coins.write(progress(), 120);
    wallet().loadBalance();
    for (std::size_t i = 0; i < c.replies.size(); ++i)
      coin_ledger::applySynced(*world, {}, c.replies[i], c.cursors[i], nullptr);
    EXPECT_EQ(stored::balance(*world), 100 + 20 + 15 - 10);
    EXPECT_TRUE(coin_ledger::pending(*world).empty());
    EXPECT_EQ(coin_ledger::cursor(*world), 3);
  }
}

TEST_F(CoinLedgerTest, AMergeBelowZeroStopsAtZeroWithAChangeThatSaysSo) {
  giveAccount();
  wallet().removeCoins(100);
  const std::string mine = coin_ledger::pending(*world).back().id;
  // The other device spent the same 100 while apart.
  coin_ledger::applySynced(*world, {mine}, {{"deviceb-1", -100, 1}, {mine, -100, 2}}, 2, nullptr);
  EXPECT_EQ(stored::balance(*world), 0);
  EXPECT_EQ(pendingKinds(), std::vector<std::string>{"other 100"});
}

}  // namespace
