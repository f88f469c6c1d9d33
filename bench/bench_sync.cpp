// Syncs per second and their p50/p99 latency at 1, 16, 64 and 256 concurrent clients, each a device of
// its own account on a keep-alive connection sending one new coin change per sync, against the service
// program on loopback: SQLite with one instance, PostgreSQL (durable commits) with one instance and with
// three behind HAProxy. Beside them, in the same run, a bare cpp-httplib HTTPS server answering every
// sync with a constant. Counters: p50/p99 in ms, syncs per second, and the service's p50 and rate as
// multiples of the bare server's at the same number of clients. Each case runs for 2 s.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "bench/LoadFigures.h"
#include "tests/tls/Servers.h"
#include "tests/tls/TestTls.h"

namespace {

using Clock = std::chrono::steady_clock;

// Up to 256 clients a case come from the one loopback address, each opening its own account, so
// these limits stand well above that load.
const std::vector<std::string> kServiceOptions = {
    "--max-connections",   "4096",   "--max-per-address", "4096", "--max-handshakes", "1024",
    "--accounts-per-hour", "100000", "--db-connections",  "16"};

// What the cases share: the test authority, the certificate that the bare server and the service
// instances both present, and the bare server, running from construction to destruction.
struct Setup {
  Setup() {
    // Writing to a connection the other side has closed would otherwise raise SIGPIPE and end the
    // whole process; ignored, the write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);
    files = ca.issue("bench", {"127.0.0.1"});
    bare = std::make_unique<httplib::SSLServer>(files.cert.c_str(), files.key.c_str());
    bare->set_tcp_nodelay(true);
    bare->set_keep_alive_max_count(1000000);
    // cpp-httplib keeps a worker on a keep-alive connection until it closes, so the pool must
    // exceed the 256 clients; with fewer, some would wait for a worker while runLoad waits for
    // them to be ready.
    bare->new_task_queue = [] { return new httplib::ThreadPool(300); };
    const std::string constant =
        R"({"frontier":4,"flags":{"review":0,"follow":0},"daily_won":[],"changes":[],"cursor":1,"total":10})";
    // Answers account creation too, so that load() can run unchanged against either server; it
    // reads both fields of this reply, as it reads "cursor" of the sync's.
    bare->Post("/v1/accounts", [](const httplib::Request&, httplib::Response& res) {
      res.status = 201;
      res.set_content(
          R"({"account":"0000000000000000000000000A","secret":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})",
          "application/json");
    });
    bare->Post("/v1/sync", [constant](const httplib::Request&, httplib::Response& res) {
      res.set_content(constant, "application/json");
    });
    // Binding here makes the port known before the thread starts.
    barePort = bare->bind_to_any_port("127.0.0.1");
    bareThread = std::thread([this] { bare->listen_after_bind(); });
    while (!bare->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() lets listen_after_bind return; without the join, destroying the running thread would
  // terminate the program.
  ~Setup() {
    bare->stop();
    bareThread.join();
  }

  // Declared before `ca`, which is built from its path, and so destroyed after the members below.
  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "bench-sync"};
  testtls::CertFiles files;
  std::unique_ptr<httplib::SSLServer> bare;
  std::thread bareThread;
  int barePort = 0;
};

Setup& setup() {
  static Setup s;
  return s;
}

// Keyed by the number of clients. Filled by BM_BareHttpsConstant, which must run before the
// service cases for them to report multiples.
std::map<int, Figures> bareFigures;

// `clients` devices syncing one after another on their keep-alive connections for 2 s.
Figures load(int port, int clients) {
  return runLoad(clients, std::chrono::milliseconds(2000), [port](int) {
    // Shared because std::function needs a copyable callable, and `send` keeps the connection open
    // after this lambda returns.
    auto client = std::make_shared<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(setup().ca.caFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_read_timeout(30, 0);
    // Also brings the TLS handshake before the timing. If no account is made, `bearer` stays empty
    // and only syncs still answered with 200 count.
    const auto made = client->Post("/v1/accounts", "", "application/json");
    std::string bearer;
    if (made && made->status == 201) {
      const auto j = nlohmann::json::parse(made->body);
      bearer = "Bearer " + j["account"].get<std::string>() + "." + j["secret"].get<std::string>();
    }
    // Written by `send` and read by the next `body`; both run on the same client thread, so no
    // lock is needed.
    auto cursor = std::make_shared<int64_t>(0);
    auto n = std::make_shared<int>(0);
    TimedRequest request;
    request.body = [cursor, n] {
      // Counts attempts, not answers, so a failed sync's change id is not used again. The frontier
      // rises by one every ten syncs and wraps after 299: k = 25 gives 3, k = 2990 gives 1 again.
      const int k = (*n)++;
      return nlohmann::json{
          {"frontier", 1 + k / 10 % 299},
          {"flags", {{"review", 0}, {"follow", 0}}},
          {"daily_won", {"2027-01-01", "2027-01-02"}},
          {"changes", {{{"id", "bench-" + std::to_string(k)}, {"amount", 10}, {"kind", "win"}}}},
          {"cursor", *cursor}}
          .dump();
    };
    request.send = [client, cursor,
                    headers = httplib::Headers{{"Authorization", bearer}}](const std::string& body) {
      const auto res = client->Post("/v1/sync", headers, body, "application/json");
      // A failed sync leaves the cursor as it was and its latency unrecorded. Parsing a good reply
      // falls inside the timed span, for the bare server as well.
      if (!res || res->status != 200) return false;
      *cursor = nlohmann::json::parse(res->body)["cursor"];
      return true;
    };
    return request;
  });
}

void report(benchmark::State& state, const Figures& f, int clients) {
  state.counters["p50_ms"] = f.p50;
  state.counters["p99_ms"] = f.p99;
  state.counters["syncs_per_s"] = f.rate;
  state.counters["syncs"] = static_cast<double>(f.count);
  // A service p50 of 6 ms beside a bare 2 ms gives 3, and 500 syncs per second beside 2000 gives
  // 0.25. Without bare figures for this number of clients the multiples are left out.
  if (auto bare = bareFigures.find(clients); bare != bareFigures.end() && bare->second.p50 > 0 && f.p50 > 0) {
    state.counters["p50_x_bare"] = f.p50 / bare->second.p50;
    state.counters["rate_x_bare"] = f.rate / bare->second.rate;
  }
}

void BM_BareHttpsConstant(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  Figures f;
  for (auto _ : state) f = load(setup().barePort, clients);
  // Stored before report(), so the bare case's own multiples come out as 1.
  bareFigures[clients] = f;
  report(state, f, clients);
}

void BM_SyncSqliteOneInstance(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  // A file for each number of clients, so that no case starts with the rows of another.
  const std::string db = (setup().folder.path / ("sync-" + std::to_string(clients) + ".db")).string();
  testtls::ServiceInstance service(setup().folder.path, "sqlite", db, setup().files.cert, setup().files.key,
                                   kServiceOptions);
  if (service.port <= 0) {
    state.SkipWithError("the service did not start");
    return;
  }
  Figures f;
  for (auto _ : state) f = load(service.port, clients);
  report(state, f, clients);
}

void postgres(benchmark::State& state, int instances) {
  if (testtls::TestPostgres::binaries().empty()) {
    state.SkipWithError("PostgreSQL's server is not installed");
    return;
  }
  const int clients = static_cast<int>(state.range(0));
  const testtls::TestPostgres database(true);
  if (!database.ok()) {
    state.SkipWithError(database.error().c_str());
    return;
  }
  std::vector<std::unique_ptr<testtls::ServiceInstance>> services;
  std::vector<int> ports;
  std::vector<std::string> options = kServiceOptions;
  // Behind the balancer as deployed: each connection names its client.
  if (instances > 1) options.push_back("--proxy-header");
  for (int i = 0; i < instances; ++i) {
    // The instances share one database; the names pg0, pg1, pg2 tell them apart in the common
    // folder.
    services.push_back(std::make_unique<testtls::ServiceInstance>(
        setup().folder.path, "pg" + std::to_string(i), database.uri(), setup().files.cert, setup().files.key,
        options));
    if (services.back()->port <= 0) {
      state.SkipWithError("the service did not start");
      return;
    }
    ports.push_back(services.back()->port);
  }
  std::unique_ptr<testtls::TestHaproxy> balancer;
  int port = ports[0];
  if (instances > 1) {
    balancer = std::make_unique<testtls::TestHaproxy>(setup().folder.path, ports, true);
    if (!balancer->ok()) {
      state.SkipWithError("HAProxy is not installed");
      return;
    }
    port = balancer->port;
  }
  Figures f;
  for (auto _ : state) f = load(port, clients);
  report(state, f, clients);
  // The balancer goes before the services behind it, and the database, declared first, goes last.
  // The early returns destroy them in the same order.
  balancer.reset();
  services.clear();
}

void BM_SyncPostgresOneInstance(benchmark::State& state) {
  postgres(state, 1);
}

void BM_SyncPostgresThreeInstancesBehindHaproxy(benchmark::State& state) {
  postgres(state, 3);
}

// One iteration, since load() already repeats requests for its whole duration; real time, since
// the work happens on other threads than the benchmark's.
#define CLIENTS \
  Arg(1)->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareHttpsConstant)->CLIENTS;
BENCHMARK(BM_SyncSqliteOneInstance)->CLIENTS;
BENCHMARK(BM_SyncPostgresOneInstance)->CLIENTS;
BENCHMARK(BM_SyncPostgresThreeInstancesBehindHaproxy)->CLIENTS;

}  // namespace
