// The game killed with SIGKILL at random moments while it earns coins and syncs them, while the account's
// other device adds changes of its own between the kills: the request on its way, the reply being taken
// in, the balance and the ledger being written. After the loop both devices sync once more and agree with
// the service: every change the killed game made is on the account once, and none of the other device's
// was taken in twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/ui/InputField.h"
#include "tests/game/cloud/CloudSaveFixture.h"
#include "tests/game/reliability/ChildProcess.h"
#include "tests/game/reliability/Rounds.h"

namespace {

class SyncKillTest : public CloudSaveFixture {
 protected:
  Device killed, other;
};

TEST_F(SyncKillTest, KilledWhileSyncingItLosesNothingAndDoublesNothing) {
  // Both devices on one account.
  boot(killed);
  syncNow();
  sync().openTransfer();
  settle();
  const std::string code = sync().shownCode();
  const std::string account = accountId();
  boot(other);
  sync().input_transfer->setText(code);
  settle();
  settle();
  ASSERT_EQ(accountId(), account);
  world.reset();

  std::mt19937 random(20270102);
  int reported = 0;
  int otherAdded = 0;
  const int rounds = reliability::rounds(8, 60);
  for (int round = 0; round < rounds; ++round) {
    service.replyDelayMs = std::uniform_int_distribution<int>(0, 60)(random);
    reliability::ChildProcess child([&](reliability::Reporter& report) {
      boot(killed);
      for (int i = 0;; ++i) {
        wallet().addCoins(10 + i % 7, CoinKind::win);
        report.line(std::to_string(10 + i % 7));
        syncNow();
      }
      return 0;
    });
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(40, 400)(random)));
    child.killNow();
    for (const std::string& line : child.remainingLines()) reported += std::stoi(line);
    const int status = child.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << reliability::describeStatus(status);
    // The other device plays meanwhile, so the killed one has the other's changes to take in.
    boot(other);
    wallet().addCoins(7, CoinKind::gift);
    otherAdded += 7;
    syncNow();
    world.reset();
  }
  service.replyDelayMs = 0;
  boot(killed);
  syncNow();
  const int killedBalance = balance();
  boot(other);
  syncNow();
  EXPECT_EQ(balance(), killedBalance);
  EXPECT_EQ(service.balance(account), killedBalance);
  // What the killed game reported earning is on the account; at most its last change of each round
  // (made, not yet reported) comes on top.
  const int earned = service.balance(account) - 100 - otherAdded;
  EXPECT_GE(earned, reported);
  EXPECT_LE(earned, reported + rounds * 16);
}

}  // namespace
