// The gift-code service program itself, started on 127.0.0.1 by this test, under the attack that once
// stopped it: fifty slow clients held open (headers a byte at a time, a body trickled, handshakes never
// begun), while a hundred honest redemptions, each on a connection of its own as the game makes them,
// must each be answered within 2 s. The slow ones must be cut at their deadlines although they never
// stop sending, and a gigabyte body is refused from its declared length. Bounded: about ten seconds.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "tests/tls/TestTls.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kServiceProgram = HURUF_BINARY_DIR "/huruf_service";

// The service program with its standard output on a pipe; stopped (SIGTERM) with the object.
class ServiceProcess {
 public:
  explicit ServiceProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {kServiceProgram};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kServiceProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = ::fdopen(out[0], "r");
  }
  ~ServiceProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      wait();
    }
    if (output_) std::fclose(output_);
  }
  // The next line it printed; empty once it has ended.
  std::string line() {
    char buffer[512];
    return output_ && std::fgets(buffer, sizeof buffer, output_) ? std::string(buffer) : std::string();
  }
  int wait() {
    int status = -1;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

enum class Slowness { HeadersDripped, BodyTrickled, NoHandshake };

// When the service cut one slow client, counted from the moment it began to drip.
struct SlowClient {
  Slowness how;
  std::string from;
  std::chrono::milliseconds cutAfter{-1};
};

const std::string kHeaders =
    "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    "Content-Length: 4000\r\n\r\n";

void beSlow(const std::string& ca, int port, SlowClient& me, std::atomic<int>& ready, std::atomic<bool>& go) {
  testtls::RawTlsClient client(ca, port, me.from);
  const bool shaken = me.how == Slowness::NoHandshake || client.handshake(3s);
  if (me.how == Slowness::BodyTrickled) client.send(kHeaders);
  ++ready;
  while (!go) std::this_thread::sleep_for(1ms);
  if (!client.connected() || !shaken) return;
  const std::string drip = me.how == Slowness::BodyTrickled ? std::string(4000, 'x') : kHeaders;
  const auto began = Clock::now();
  // A byte every 100 ms, never stopping of its own accord within the test's bound.
  for (std::size_t sent = 0; Clock::now() - began < 8s; ++sent) {
    if (client.closedByService()) break;
    if (me.how != Slowness::NoHandshake && !client.send(drip.substr(sent % drip.size(), 1))) break;
    std::this_thread::sleep_for(100ms);
  }
  me.cutAfter = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
}

TEST(ReliabilitySlowClients, FiftySlowClientsHeldOpenKeepNoHonestRedemptionWaiting) {
  testtls::TempFolder folder;
  testtls::TestCa ca(folder.path, "slow-clients");
  const testtls::CertFiles files = ca.issue("service", {"127.0.0.1"});
  const std::string db = (folder.path / "codes.db").string();
  {
    ServiceProcess add({"add", "--db", db, "HONEST", "10", "--limit", "0"});
    const int status = add.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The shipped caps, with deadlines of 3 s instead of 5 and 10 to keep the test short.
  ServiceProcess service({"serve", "--db", db, "--cert", files.cert, "--key", files.key, "--host",
                          "127.0.0.1", "--port", "0", "--handshake-ms", "3000", "--idle-ms", "3000",
                          "--request-ms", "3000"});
  int port = 0;
  while (port == 0) {
    const std::string line = service.line();
    if (line.empty()) break;
    if (auto at = line.find("listening on 127.0.0.1:"); at != std::string::npos)
      port = std::atoi(line.c_str() + at + 23);
  }
  ASSERT_GT(port, 0) << "the service did not start";

  // Fifty slow clients from five addresses, within the cap of each address.
  std::vector<SlowClient> slow;
  for (int i = 0; i < 50; ++i) {
    const Slowness how = i % 5 < 2   ? Slowness::HeadersDripped
                         : i % 5 < 4 ? Slowness::BodyTrickled
                                     : Slowness::NoHandshake;
    slow.push_back({how, "127.0.0." + std::to_string(10 + i % 5)});
  }
  std::atomic<int> ready = 0;
  std::atomic<bool> go = false;
  std::vector<std::thread> slowThreads;
  for (auto& s : slow)
    slowThreads.emplace_back(beSlow, ca.caFile(), port, std::ref(s), std::ref(ready), std::ref(go));
  for (auto until = Clock::now() + 5s; ready < 50 && Clock::now() < until;) std::this_thread::sleep_for(5ms);
  // Every thread runs to its end from here on, whatever fails: each stops within the test's bound.
  EXPECT_EQ(ready.load(), 50) << "some slow clients got no connection or handshake";
  go = true;
  std::this_thread::sleep_for(200ms);

  // A gigabyte declared is refused at once, its body never read.
  {
    testtls::RawTlsClient greedy(ca.caFile(), port, "127.0.0.20");
    EXPECT_TRUE(greedy.handshake(2s));
    const auto began = Clock::now();
    greedy.send("POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1073741824\r\n\r\nxxxx");
    EXPECT_EQ(greedy.readUntilClosed(2s).rfind("HTTP/1.1 413", 0), 0u);
    EXPECT_LT(Clock::now() - began, 1s);
  }

  // A hundred honest redemptions from four clients, each on a fresh connection.
  std::vector<double> latencies(100, -1);
  std::vector<std::thread> honest;
  for (int t = 0; t < 4; ++t) {
    honest.emplace_back([&, t] {
      for (int n = t; n < 100; n += 4) {
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path(ca.caFile().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(4, 0);
        client.set_read_timeout(4, 0);
        char body[64];
        std::snprintf(body, sizeof body, "code=HONEST&request_id=honest%026d", n);
        const auto began = Clock::now();
        auto res = client.Post("/check", body, "application/x-www-form-urlencoded");
        if (res && res->status == 200)
          latencies[static_cast<std::size_t>(n)] =
              std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      }
    });
  }
  for (auto& t : honest) t.join();
  for (auto& t : slowThreads) t.join();

  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  const double p50 = sorted[49], p99 = sorted[98];
  std::cout << "honest redemptions beside 50 slow clients: p50 " << p50 << " ms, p99 " << p99
            << " ms, slowest " << sorted.back() << " ms\n";
  RecordProperty("p99_ms", std::to_string(p99));
  for (std::size_t n = 0; n < latencies.size(); ++n) {
    EXPECT_GE(latencies[n], 0) << "honest request " << n << " was not answered";
    EXPECT_LT(latencies[n], 2000) << "honest request " << n;
  }
  for (const SlowClient& s : slow) {
    SCOPED_TRACE(s.from + " slowness " + std::to_string(static_cast<int>(s.how)));
    EXPECT_GE(s.cutAfter.count(), 2000) << "held open until its deadline";
    EXPECT_LE(s.cutAfter.count(), 4500) << "cut at its deadline although it kept sending";
  }
}

}  // namespace
