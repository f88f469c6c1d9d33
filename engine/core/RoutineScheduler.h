// Keeps the routines started on components and resumes each one when its wait is over.
#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  bool running(RoutineHandle handle) const;
  size_t count() const;

  // Resumes every routine waiting for the given kind whose wait is over at this time and frame.
  void resume(WaitKind kind, double now, int64_t frame);
  // World time at which some routine next needs a frame: -infinity when one waits for the next frame, the
  // end of a frame, a fixed step or a reply (polled each frame); the earliest end of a wait for seconds;
  // infinity when none waits.
  double nextWake() const;

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    Ref<Component> ownerRef;
    bool running = false;
    bool stopRequested = false;
  };
  bool due(const Entry& e, WaitKind kind, double now, int64_t frame) const;
  void step(uint64_t id);
  void finish(std::map<uint64_t, Entry>::iterator it);

  std::map<uint64_t, Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
