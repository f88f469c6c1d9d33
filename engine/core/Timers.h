// Repeating timers started and cancelled by name on a component.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class Timers {
 public:
  void start(Component& owner, const std::string& name, double now, double firstDelay, double interval,
             std::function<void()> run);
  // Cancels every pending run of the owner's named timer (also from inside its own run).
  void cancel(const Component& owner, const std::string& name);
  void cancelAll(const Component& owner);
  bool active(const Component& owner, const std::string& name) const;
  // Runs every timer that is due; a timer that fell behind runs once per missed interval.
  void runDue(double now);
  // World time of the next run of any timer; infinity when none is pending.
  double nextDue() const;

 private:
  struct Entry {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double next;
    double interval;
    std::function<void()> run;
    bool cancelled = false;
  };
  std::map<uint64_t, Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
