// The gift-code service on loopback over TLS beside a bare cpp-httplib HTTPS server answering a constant
// (TCP_NODELAY on, keep-alive and threads enough for every connection, as the service has), at 1, 16 and
// 64 keep-alive connections, in the same run. Every request to the service is a durable redemption: a
// code without a limit, a fresh request id each time, committed to a file in the temporary folder with
// a full sync before its reply. Counters: p50 and p99 in ms, requests per second, commits per request,
// and the service's p50 and rate as multiples of the bare server's of the same run. The same
// redemptions once more with the file on a RAM disk (/dev/shm), where a sync costs nothing, tell what
// the service itself adds apart from the disk's sync.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bench/LoadFigures.h"
#include "tests/tls/TestTls.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Servers {
  Servers() {
    files = ca.issue("bench", {"127.0.0.1"});
    bare = std::make_unique<httplib::SSLServer>(files.cert.c_str(), files.key.c_str());
    bare->set_tcp_nodelay(true);
    bare->set_keep_alive_max_count(100);
    bare->new_task_queue = [] { return new httplib::ThreadPool(72); };
    bare->Post("/check", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":"BENCH","coins":"10"})", "application/json");
    });
    barePort = bare->bind_to_any_port("127.0.0.1");
    bareThread = std::thread([this] { bare->listen_after_bind(); });
    service.book.add({"BENCH", 10, std::nullopt, 0, 0, false});
    if (std::filesystem::is_directory("/dev/shm")) {
      ramFile = "/dev/shm/huruf-bench-" + std::to_string(::getpid()) + ".db";
      onRam = std::make_unique<testtls::LoopbackGiftService>(ca, ServiceLimits{}, ramFile);
      onRam->book.add({"BENCH", 10, std::nullopt, 0, 0, false});
    }
    while (!bare->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Servers() {
    bare->stop();
    bareThread.join();
    onRam.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(ramFile + suffix);
  }

  testtls::TempFolder folder;
  testtls::TestCa ca{folder.path, "bench"};
  testtls::CertFiles files;
  std::unique_ptr<httplib::SSLServer> bare;
  std::thread bareThread;
  int barePort = 0;
  testtls::LoopbackGiftService service{ca, {}, (folder.path / "codes.db").string()};
  std::string ramFile;
  std::unique_ptr<testtls::LoopbackGiftService> onRam;
};

Servers& servers() {
  static Servers s;
  return s;
}

std::map<int, Figures> bareFigures;

// `connections` clients posting one after another on their keep-alive connections for a while.
Figures load(int port, int connections, bool freshRequestIds) {
  return runLoad(connections, std::chrono::milliseconds(2000), [port, freshRequestIds](int i) {
    auto client = std::make_shared<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(servers().ca.caFile().c_str());
    client->enable_server_certificate_verification(true);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    TimedRequest request;
    request.body = [freshRequestIds, i, n = 0]() mutable {
      char text[80];
      if (freshRequestIds) {
        std::snprintf(text, sizeof text, "code=BENCH&request_id=bench%08d%08d%08d",
                      static_cast<int>(::getpid()), i, n++);
      } else {
        std::snprintf(text, sizeof text, "code=BENCH");
      }
      return std::string(text);
    };
    request.send = [client](const std::string& body) {
      auto res = client->Post("/check", body, "application/x-www-form-urlencoded");
      return res && res->status == 200;
    };
    client->Post("/check", request.body(),
                 "application/x-www-form-urlencoded");  // the handshake, before timing
    return request;
  });
}

void report(benchmark::State& state, const Figures& f) {
  state.counters["p50_ms"] = f.p50;
  state.counters["p99_ms"] = f.p99;
  state.counters["req_per_s"] = f.rate;
  state.counters["requests"] = static_cast<double>(f.count);
}

void BM_BareHttpsConstant(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  Figures f;
  for (auto _ : state) f = load(servers().barePort, connections, false);
  bareFigures[connections] = f;
  report(state, f);
}

void redemptions(benchmark::State& state, testtls::LoopbackGiftService& service) {
  const int connections = static_cast<int>(state.range(0));
  Figures f;
  const std::uint64_t commitsBefore = service.book.commits();
  for (auto _ : state) f = load(service.port, connections, true);
  report(state, f);
  const double commits = static_cast<double>(service.book.commits() - commitsBefore);
  if (f.count > 0) state.counters["commits_per_req"] = commits / static_cast<double>(f.count + connections);
  if (auto bare = bareFigures.find(connections); bare != bareFigures.end() && bare->second.p50 > 0) {
    state.counters["p50_x_bare"] = f.p50 / bare->second.p50;
    state.counters["rate_x_bare"] = f.rate / bare->second.rate;
  }
}

void BM_GiftServiceDurableRedemption(benchmark::State& state) {
  redemptions(state, servers().service);
}

void BM_GiftServiceRedemptionOnRamDisk(benchmark::State& state) {
  if (!servers().onRam) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  redemptions(state, *servers().onRam);
}

BENCHMARK(BM_BareHttpsConstant)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiftServiceDurableRedemption)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiftServiceRedemptionOnRamDisk)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
