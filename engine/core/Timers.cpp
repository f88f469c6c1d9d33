/*
 * Keeps named timers for components and calls back those whose time has come. Cancelling sets a
 * flag and runDue() does the erasing, so a timer's own call can cancel it or start others during
 * the pass. A timer whose owner is gone counts as cancelled.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

void Timers::start(Component& owner, const std::string& name, double now, double firstDelay, double interval,
                   std::function<void()> run) {
  // An interval of zero or less is stored as 0, which runDue() takes as a single run.
  entries_.emplace(nextId_++, Entry{&owner, Ref<Component>(owner), name, now + firstDelay,
                                    interval > 0 ? interval : 0, std::move(run)});
}

void Timers::cancel(const Component& owner, const std::string& name) {
  for (auto& [id, e] : entries_)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void Timers::cancelAll(const Component& owner) {
  for (auto& [id, e] : entries_)
    if (e.owner == &owner) e.cancelled = true;
}

bool Timers::active(const Component& owner, const std::string& name) const {
  for (auto& [id, e] : entries_)
    if (e.owner == &owner && e.name == name && !e.cancelled && e.ownerRef) return true;
  return false;
}

double Timers::nextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, e] : entries_)
    if (!e.cancelled && e.ownerRef) next = std::min(next, e.next);
  return next;
}

void Timers::runDue(double now) {
  // The ids are copied first, so timers started by a run wait for the next pass.
  std::vector<uint64_t> ids;
  for (auto& [id, e] : entries_) ids.push_back(id);
  for (auto id : ids) {
    // Runs that come due during this pass (a zero interval) wait for the next frame.
    for (int guard = 0; guard < 1000; ++guard) {
      auto it = entries_.find(id);
      if (it == entries_.end()) break;
      Entry& e = it->second;
      if (e.cancelled || !e.ownerRef) {
        entries_.erase(it);
        break;
      }
      if (now + 1e-9 < e.next) break;
      auto run = e.run;  // the run may add timers; keep our own copy of the call
      // Advances from the planned time, not from now: next 1.0, interval 0.5 and now 2.1 give runs
      // for 1.0, 1.5 and 2.0, leaving 2.5.
      e.next += e.interval;
      run();
      if (e.interval == 0) {
        entries_.erase(id);
        break;
      }
    }
  }
  std::erase_if(entries_, [](auto& kv) { return kv.second.cancelled || !kv.second.ownerRef; });
}

}  // namespace engine
