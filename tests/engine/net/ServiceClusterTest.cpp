// Three service programs behind HAProxy on one PostgreSQL, all started by the test on loopback: a gift
// code's limit holds across instances under 200 redemptions at once, and syncing behaves as on one
// instance although consecutive requests land on different instances.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "tests/engine/net/SyncScenarios.h"
#include "tests/tls/Servers.h"
#include "tests/tls/TestTls.h"

namespace {

// Each test gets a database, services and balancer of its own. They start in that order because
// each service needs the database's address and the balancer needs the services' ports.
class ServiceClusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testtls::TestPostgres::binaries().empty()) GTEST_SKIP() << "PostgreSQL's server is not installed";
    postgres = std::make_unique<testtls::TestPostgres>();
    ASSERT_TRUE(postgres->ok()) << postgres->error();
    const testtls::CertFiles files = ca.issue("service", {"127.0.0.1"});
    std::vector<int> ports;
    // With both limits at 512, one instance could take all 200 clients even if the balancer sent
    // it every one of them.
    for (int i = 0; i < 3; ++i) {
      // The balancer names each client; the test's 200 at once all come from 127.0.0.1.
      instances.push_back(std::make_unique<testtls::ServiceInstance>(
          folder.path, "service" + std::to_string(i), postgres->uri(), files.cert, files.key,
          std::vector<std::string>{"--proxy-header", "--max-per-address", "512", "--max-handshakes", "512",
                                   "--joins-per-hour", "100"}));
      ASSERT_GT(instances.back()->port, 0) << instances.back()->process->log();
      ports.push_back(instances.back()->port);
    }
    haproxy = std::make_unique<testtls::TestHaproxy>(folder.path, ports, true);
    if (!haproxy->ok()) GTEST_SKIP() << "HAProxy is not installed";
    link = std::make_unique<testtls::SyncLink>(ca.caFile(), haproxy->port);
  }
  // This also runs after a skipped or failed SetUp, when some pointers are still null and the list
  // may be short; resetting or clearing those does nothing.
  void TearDown() override {
    // The balancer and the services end before their database.
    haproxy.reset();
    instances.clear();
    postgres.reset();
  }
  // Runs the service program itself with an admin command and waits for it to end. A test that
  // reads the output passes its own log name.
  bool admin(const std::vector<std::string>& args, const std::string& logName = "admin.log") {
    std::vector<std::string> argv = {testtls::serviceProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    return testtls::runToEnd(argv, (folder.path / logName).string());
  }
  // A log that cannot be opened reads as an empty string, so the searches in the tests then fail
  // as ordinary expectations.
  std::string read(const std::string& logName) {
    std::ifstream in(folder.path / logName);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  testtls::TempFolder folder;
  // Must stay declared after folder: members are initialised in declaration order, and this one
  // reads folder.path.
  testtls::TestCa ca{folder.path, "cluster-test"};
  std::unique_ptr<testtls::TestPostgres> postgres;
  std::vector<std::unique_ptr<testtls::ServiceInstance>> instances;
  std::unique_ptr<testtls::TestHaproxy> haproxy;
  std::unique_ptr<testtls::SyncLink> link;
};

TEST_F(ServiceClusterTest, TwoHundredRedemptionsAtOnceOfACodeLimitedToFiftyPayExactlyFifty) {
  ASSERT_TRUE(admin({"add", "--db", postgres->uri(), "FIFTY", "10", "--limit", "50"}));
  std::atomic<int> paid = 0, refused = 0, other = 0;
  // Holds the threads back until all 200 exist, so that the redemptions overlap instead of
  // following the pace of thread creation.
  std::atomic<bool> go = false;
  std::vector<std::thread> clients;
  for (int i = 0; i < 200; ++i) {
    // The index is copied because the loop goes on changing it; everything else is captured by
    // reference and outlives the threads, which are joined below.
    clients.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      httplib::SSLClient client("127.0.0.1", haproxy->port);
      client.set_ca_cert_path(ca.caFile().c_str());
      client.enable_server_certificate_verification(true);
      client.set_read_timeout(20, 0);
      const std::string body = "code=FIFTY&request_id=cluster-request-" + std::to_string(1000 + i);
      // A lost answer is asked for again with the same request id, as the game does.
      for (int attempt = 0; attempt < 5; ++attempt) {
        const auto r = client.Post("/check", body, "application/x-www-form-urlencoded");
        // No answer or a 503 leaves the outcome unknown, so neither is counted yet. After five of
        // them the client counts as other.
        if (!r || r->status == 503) continue;
        (r->status == 200 ? paid : r->status == 404 ? refused : other)++;
        return;
      }
      ++other;
    });
  }
  go = true;
  for (auto& c : clients) c.join();
  // Each thread adds to exactly one counter, so the three always sum to 200.
  EXPECT_EQ(paid, 50);
  EXPECT_EQ(refused, 150);
  EXPECT_EQ(other, 0);
  ASSERT_TRUE(admin({"list", "--db", postgres->uri()}, "list.log"));
  // The closing tab makes the match exact: 50/500 would not pass.
  EXPECT_NE(read("list.log").find("FIFTY\t10\t50/50\t"), std::string::npos) << read("list.log");

  // A paid request id asked again through any instance is paid again, and counted once.
  for (int again = 0; again < 3; ++again) {
    httplib::SSLClient client("127.0.0.1", haproxy->port);
    client.set_ca_cert_path(ca.caFile().c_str());
    client.enable_server_certificate_verification(true);
    // Which ids were paid differs from run to run, so this walks past refused ones to the first
    // that is paid. With 150 refused, that is the 151st id at the latest.
    for (int i = 0; i < 200; ++i) {
      const auto r =
          client.Post("/check", "code=FIFTY&request_id=cluster-request-" + std::to_string(1000 + i),
                      "application/x-www-form-urlencoded");
      ASSERT_TRUE(r);
      if (r->status == 200) break;
    }
  }
  ASSERT_TRUE(admin({"list", "--db", postgres->uri()}, "list2.log"));
  EXPECT_NE(read("list2.log").find("FIFTY\t10\t50/50\t"), std::string::npos);
}

TEST_F(ServiceClusterTest, SyncingAcrossInstancesMergesAndCountsAsOnOne) {
  syncscenarios::twoDevicesOfflineReachTheSameState(*link);
  syncscenarios::aChangeSentTwiceCountsOnce(*link);
  syncscenarios::fiveWrongTriesKillTheCode(*link);
  // Without a successful sync in every log, the scenarios might have run on one instance and
  // proved nothing about sharing.
  for (const auto& instance : instances)
    EXPECT_NE(instance->process->log().find("POST /v1/sync 200"), std::string::npos);
}

TEST_F(ServiceClusterTest, AnAccountRevokedByTheAdminIsRefusedByEveryInstance) {
  std::string revoked;
  // The scenario calls this midway with the account's id, which is kept for the show command
  // below.
  syncscenarios::aRevokedAccountIsRefused(*link, [&](const std::string& id) {
    revoked = id;
    ASSERT_TRUE(admin({"account", "revoke", "--db", postgres->uri(), id}));
  });
  ASSERT_TRUE(admin({"account", "show", "--db", postgres->uri(), revoked}, "show.log"));
  const std::string shown = read("show.log");
  EXPECT_NE(shown.find("state\trevoked\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("devices\t2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("frontier\t7\n"), std::string::npos) << shown;
  // The scenario syncs 40 and makes a further change of 15 just before the revocation. That one is
  // refused, so the service holds 40 while the device has 55.
  EXPECT_NE(shown.find("coins changed\t40\n"), std::string::npos) << shown;
  EXPECT_FALSE(
      admin({"account", "show", "--db", postgres->uri(), "0000000000000000000000000Z"}, "missing.log"));
}

TEST_F(ServiceClusterTest, BehindTheBalancerTheLimitsCountEachClientByItsOwnAddress) {
  // Returns the HTTP status, or 0 if the connection or the reply fails. The status follows the
  // nine characters of "HTTP/1.1 ", so "HTTP/1.1 201" gives 201.
  auto newAccount = [&](const std::string& from) {
    testtls::RawTlsClient client(ca.caFile(), haproxy->port, from);
    if (!client.handshake(std::chrono::seconds(3)) ||
        !client.send("POST /v1/accounts HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: "
                     "close\r\n\r\n"))
      return 0;
    const std::string reply = client.readUntilClosed(std::chrono::seconds(5));
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
  };
  // The shipped 30 new accounts an hour per address, across the three instances.
  for (int n = 0; n < 30; ++n) ASSERT_EQ(newAccount("127.0.0.2"), 201) << n;
  // The 31st is refused only if the instances share one count: split three ways, 30 accounts would
  // leave each instance well below its limit.
  EXPECT_EQ(newAccount("127.0.0.2"), 429);
  // A second address still gets in, so the count belongs to the client and not to the balancer
  // they both come through.
  EXPECT_EQ(newAccount("127.0.0.3"), 201);
  for (const auto& instance : instances)
    EXPECT_NE(instance->process->log().find("127.0.0.2 POST /v1/accounts 201"), std::string::npos);
}

}  // namespace
