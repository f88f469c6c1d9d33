// The service program killed with SIGKILL in the middle of syncs, again and again, on SQLite and on
// PostgreSQL: four devices on two accounts keep playing and syncing through every kill, resending what
// was not confirmed, as the game does. Once it is back for good, every device of an account has every
// coin change of that account exactly once: nothing lost, nothing doubled. A fixed seed and a bounded
// loop (six kills) keep it repeatable and short.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include "tests/tls/Servers.h"
#include "tests/tls/SyncDevice.h"
#include "tests/tls/TestTls.h"

namespace {

using namespace std::chrono_literals;

struct Player {
  testtls::TestDevice device;
  int64_t made = 0;
  int changes = 0;
};

void killMidSyncs(const std::string& db) {
  // A client writing to a service killed under it must see an error, not die of the signal.
  std::signal(SIGPIPE, SIG_IGN);
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "kill-test");
  const testtls::CertFiles files = ca.issue("service", {"127.0.0.1"});
  std::vector<std::unique_ptr<Player>> players;
  for (const char* name : {"a1", "a2", "b1", "b2"})
    players.push_back(std::make_unique<Player>(Player{testtls::TestDevice(name)}));
  {
    testtls::ServiceInstance first(folder.path, "service", db, files.cert, files.key);
    ASSERT_GT(first.port, 0) << first.process->log();
    const testtls::SyncLink link(ca.caFile(), first.port);
    for (int account : {0, 2}) {
      ASSERT_TRUE(players[account]->device.signUp(link));
      ASSERT_EQ(players[account + 1]->device.join(link, players[account]->device.transferCode(link)).status,
                200);
    }
  }
  std::mt19937 random(32);
  std::atomic<int> cut = 0;
  for (int round = 0; round < 6; ++round) {
    testtls::ServiceInstance service(folder.path, "service", db, files.cert, files.key);
    ASSERT_GT(service.port, 0) << service.process->log();
    const testtls::SyncLink link(ca.caFile(), service.port);
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    for (std::size_t p = 0; p < players.size(); ++p) {
      threads.emplace_back([&, p, seed = random()] {
        std::mt19937 mine(seed);
        Player& player = *players[p];
        while (!stop) {
          const int64_t amount = std::uniform_int_distribution<int>(-20, 60)(mine);
          player.device.change(amount, amount < 0 ? "hint" : "win");
          player.made += amount;
          ++player.changes;
          if (player.device.sync(link).status != 0) continue;
          ++cut;
          std::this_thread::sleep_for(2ms);
        }
      });
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(40, 250)(random)));
    service.process->signal(SIGKILL);
    service.process->wait();
    stop = true;
    for (auto& t : threads) t.join();
  }
  // Syncs were under way at the kills (and failed for their devices, which kept their changes).
  EXPECT_GE(cut, 6);
  testtls::ServiceInstance service(folder.path, "service", db, files.cert, files.key);
  ASSERT_GT(service.port, 0);
  const testtls::SyncLink link(ca.caFile(), service.port);
  // Each device sends what it still holds, then every device hears of the others' changes.
  for (int pass = 0; pass < 2; ++pass)
    for (auto& p : players) ASSERT_EQ(p->device.sync(link).status, 200);
  for (int account : {0, 2}) {
    const Player& one = *players[account];
    const Player& two = *players[account + 1];
    const int64_t made = one.made + two.made;
    for (const Player* p : {&one, &two}) {
      EXPECT_EQ(p->device.unconfirmed(), 0u);
      EXPECT_EQ(p->device.coinsChanged(), made);
      EXPECT_EQ(p->device.received().size(), static_cast<std::size_t>(one.changes + two.changes));
    }
    EXPECT_GT(one.changes + two.changes, 12);
  }
}

TEST(ReliabilityServiceKill, KillsInTheMiddleOfSyncsLoseNothingAndDoubleNothingOnSqlite) {
  testtls::TempFolder folder;
  killMidSyncs((folder.path / "service.db").string());
}

TEST(ReliabilityServiceKill, KillsInTheMiddleOfSyncsLoseNothingAndDoubleNothingOnPostgres) {
  if (testtls::TestPostgres::binaries().empty()) GTEST_SKIP() << "PostgreSQL's server is not installed";
  testtls::TestPostgres postgres;
  ASSERT_TRUE(postgres.ok()) << postgres.error();
  killMidSyncs(postgres.uri());
}

TEST(ReliabilityServiceKill, AfterPostgresRestartsTheServiceSyncsAgainWithNothingLost) {
  if (testtls::TestPostgres::binaries().empty()) GTEST_SKIP() << "PostgreSQL's server is not installed";
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "restart-test");
  const testtls::CertFiles files = ca.issue("service", {"127.0.0.1"});
  testtls::TestPostgres postgres;
  ASSERT_TRUE(postgres.ok()) << postgres.error();
  testtls::ServiceInstance service(folder.path, "service", postgres.uri(), files.cert, files.key);
  ASSERT_GT(service.port, 0) << service.process->log();
  const testtls::SyncLink link(ca.caFile(), service.port);
  testtls::TestDevice device("restart");
  ASSERT_TRUE(device.signUp(link));
  device.change(25, "win");
  ASSERT_EQ(device.sync(link).status, 200);
  ASSERT_TRUE(postgres.restart()) << postgres.error();
  // The session the service held is gone: that sync fails (503, nothing stored), the next ones reconnect.
  device.change(35, "win");
  int refused = 0;
  testtls::Reply reply;
  while ((reply = device.sync(link)).status != 200 && refused < 5) {
    EXPECT_EQ(reply.error(), "unavailable");
    ++refused;
  }
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body["total"], 60);
  EXPECT_EQ(device.unconfirmed(), 0u);
  for (int again = 0; again < 5; ++again) EXPECT_EQ(device.sync(link).status, 200);
}

}  // namespace
