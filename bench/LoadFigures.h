// What a load run measured, summed up from each client's latencies (ms) over the run's wall time.
#pragma once

#include <algorithm>
#include <cstddef>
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
