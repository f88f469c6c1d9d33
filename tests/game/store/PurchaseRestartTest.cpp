// Purchases that a kill cut short: the store delivers them again at the next start, and the game credits
// each transaction exactly once, wherever the kill fell, also when a frontier win wiped the progress in
// between. First with the kill placed at each step by hand, then with real processes killed by SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/app/LocalPurchases.h"
#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/PurchaseRecords.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/app/GameContent.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/PurchaseLedger.h"
#include "game/Script_main/Purchaser.h"
#include "game/Script_main/StoredKeys.h"

namespace {

using engine::purchasing::LocalPurchaseService;

// One run of the game on a folder's files (progress, purchase records, the local store's memory), started
// as the app starts it, with the store's first answers in.
class GameRun {
 public:
  GameRun(const std::string& folder, const std::string& storeOptions) {
    world.service<engine::Prefs>().use(engine::KeyValueStore::open(folder + "progress.db"));
    world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    registerGameContent(world);
    world.registerScene("Map", [](engine::World&) {});
    engine::useLocalPurchases(world, engine::purchasing::parseLocalStoreOptions(storeOptions).options,
                              "game_data/store_catalogue", folder);
    world.loadScene("Main");
    world.advanceFrames(3);
  }

  Purchaser& store() { return *world.findObjectOfType<Purchaser>(); }
  LocalPurchaseService& localStore() {
    return dynamic_cast<LocalPurchaseService&>(engine::purchasing::purchaseService(world));
  }
  int coins() { return CoinsManger::instance->coins; }

  engine::World world;
};

class PurchaseRestartTest : public ::testing::Test {
 protected:
  // A pack bought and charged, and the game killed before the purchase reached it (its delivery is
  // still in the main-thread queue when the run ends). Returns the transaction.
  std::string chargeAndKill() {
    GameRun run(folder(), "purchase=approve");
    run.store().BuyCoin_100();
    const auto pending = run.localStore().pendingTransactions();
    EXPECT_EQ(pending.size(), 1u);
    return pending.empty() ? "" : pending[0];
  }
  std::string folder() const { return files.directory(); }

  engine::TemporaryPrefs files;
};

TEST_F(PurchaseRestartTest, KilledBeforeTheCoinsLandedItIsCreditedOnceAtTheNextStart) {
  chargeAndKill();
  {
    GameRun run(folder(), "");
    EXPECT_EQ(run.coins(), 200);
    EXPECT_TRUE(run.localStore().pendingTransactions().empty());
  }
  GameRun again(folder(), "");
  EXPECT_EQ(again.coins(), 200) << "completed, so not delivered a second time";
}

TEST_F(PurchaseRestartTest, KilledJustAfterTheCoinsLandedItIsNotCreditedAgain) {
  const std::string transaction = chargeAndKill();
  {
    // What the credit leaves when the kill comes before the transaction reaches the purchase records.
    auto progress = engine::KeyValueStore::open(folder() + "progress.db");
    progress->transaction([&] {
      stored::coins.write(*progress, 200);
      progress->setInt(std::string(stored::purchasePrefix) + transaction, 1);
      return true;
    });
  }
  GameRun run(folder(), "");
  EXPECT_EQ(run.coins(), 200);
  EXPECT_TRUE(purchase_ledger::credited(run.world, transaction));
  EXPECT_FALSE(engine::prefs(run.world).hasKey(std::string(stored::purchasePrefix) + transaction))
      << "the marker moved to the purchase records";
  EXPECT_TRUE(run.localStore().pendingTransactions().empty()) << "completed without coins";
}

TEST_F(PurchaseRestartTest, AFrontierWinBeforeTheStoreComesBackDoesNotMakeItPayTwice) {
  const std::string transaction = chargeAndKill();
  {
    // The coins credited and recorded, and the kill before the store heard the purchase was complete.
    GameRun run(folder(), "init=never");
    purchase_ledger::creditOnce(run.world, transaction, [] { CoinsManger::instance->addCoins(100); });
  }
  int afterWin = 0;
  {
    // Next start the store does not answer; the player wins the frontier step, which wipes the progress.
    GameRun run(folder(), "init=never");
    Manger_base::instance->now_step = stored::frontier(run.world);
    Manger_base::instance->won();
    afterWin = run.coins();
    EXPECT_GE(afterWin, 210);
  }
  GameRun run(folder(), "");
  EXPECT_EQ(run.coins(), afterWin) << "the store's delivery again finds the transaction recorded";
  EXPECT_TRUE(run.localStore().pendingTransactions().empty());
}

// The local store's own file gone (deleted, or moved aside by the store itself as damaged): its count of
// charged purchases starts again, but the ids it hands out must not, or the purchase records, which
// already list the old id as credited, would complete the next paid pack without its coins.
TEST(ReliabilityStoreLoss, AfterTheStoreLostItsOwnFileTheNextPaidPackStillPays) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> lose;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& file) { std::filesystem::remove(file); }},
      {"damaged",
       [](const std::string& file) { std::ofstream(file, std::ios::trunc) << "not a store file"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TemporaryPrefs own;
    const std::string dir = own.directory();
    std::string first;
    int coins = 0;
    {
      GameRun run(dir, "purchase=approve");
      run.store().BuyCoin_100();
      first = run.localStore().pendingTransactions().at(0);
      run.world.advanceFrames(2);
      coins = run.coins();
      ASSERT_EQ(coins, 200);
    }
    c.lose(engine::localStorePath(dir));
    GameRun run(dir, "purchase=approve");
    run.store().BuyCoin_100();
    const auto pending = run.localStore().pendingTransactions();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(pending[0], first) << "the store handed out a transaction id again";
    run.world.advanceFrames(2);
    EXPECT_EQ(run.coins(), coins + 100) << "a paid pack completed without its coins";
  }
}

// The child buys packs one after the other until it is killed; it reports each purchase it has seen
// credited, so the parent kills it in the middle of some later one.
[[noreturn]] void buyUntilKilled(const std::string& folder, int reportFd) {
  GameRun run(folder, "purchase=approve");
  for (int bought = 1;; ++bought) {
    run.store().BuyCoin_100();
    run.world.advanceFrames(1);
    if (write(reportFd, &bought, sizeof bought) != sizeof bought) _exit(2);
  }
}

TEST_F(PurchaseRestartTest, KilledAtAnyMomentEveryChargedPurchaseIsCreditedExactlyOnce) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      buyUntilKilled(folder(), fds[1]);
    }
    close(fds[1]);
    int reported = 0, next = 0;
    while (reported < 3 + round * 2 && read(fds[0], &next, sizeof next) == sizeof next) reported = next;
    // A little later each round, so the kill falls at a different step of a purchase.
    usleep(useconds_t(round * 1700));
    kill(child, SIGKILL);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    GameRun run(folder(), "");
    const int charged = run.localStore().chargedCount();
    EXPECT_GE(charged, reported);
    EXPECT_EQ(run.coins(), 100 + 100 * charged) << charged << " purchases charged";
    EXPECT_TRUE(run.localStore().pendingTransactions().empty());
  }
}

}  // namespace
