// A load run on loopback: clients that start together and repeat one request for a while, and what they
// measured, summed up from each client's latencies (ms) over the run's wall time.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct Figures {
  double p50 = 0, p99 = 0, rate = 0;
  // Requests answered in the run.
  std::size_t count = 0;
};

inline Figures summariseLoad(const std::vector<std::vector<double>>& latencies, double seconds) {
  std::vector<double> all;
  for (const auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
  std::sort(all.begin(), all.end());
  Figures f;
  f.count = all.size();
  if (all.empty()) return f;
  f.p50 = all[all.size() / 2];
  f.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  f.rate = static_cast<double>(all.size()) / seconds;
  return f;
}

// One client's request: its body made outside the timing, then sent; `send` says whether it was answered
// (only answered ones are timed).
struct TimedRequest {
  std::function<std::string()> body;
  std::function<bool(const std::string&)> send;
};

// `clients` threads, each first `prepare(i)` (connecting and warming up, untimed), then all at once
// repeating their request for `duration`.
inline Figures runLoad(int clients, std::chrono::milliseconds duration,
                       const std::function<TimedRequest(int)>& prepare) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
  std::vector<std::thread> threads;
  std::atomic<int> ready = 0;
  std::atomic<bool> go = false;
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back([&, i] {
      const TimedRequest request = prepare(i);
      ++ready;
      while (!go) std::this_thread::yield();
      auto& mine = latencies[static_cast<std::size_t>(i)];
      for (const auto end = Clock::now() + duration; Clock::now() < end;) {
        const std::string body = request.body();
        const auto began = Clock::now();
        if (request.send(body))
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
      }
    });
  }
  while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto began = Clock::now();
  go = true;
  for (auto& t : threads) t.join();
  return summariseLoad(latencies, std::chrono::duration<double>(Clock::now() - began).count());
}
