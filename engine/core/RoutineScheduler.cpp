/*
 * Owns the coroutines of started routines, keyed by id, and runs each from one wait to the next.
 * start runs a routine up to its first wait; after that, resume steps those due for the given kind
 * of wait. Running routines may start or stop others and so change entries_, which is why resume
 * works from a list of ids.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // On return the coroutine goes to its final suspend, so step sees it as done and removes it.
  log::error("A routine ended with an exception; routines must not throw (it was stopped).");
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, e] : entries_) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  const uint64_t id = nextId_++;
  // release() empties the Routine, so its destructor leaves the coroutine to the entry.
  entries_.emplace(id, Entry{routine.release(), &owner, Ref<Component>(owner)});
  // Like any call, the routine runs at once up to its first wait.
  step(id);
  // A routine that ended before its first wait is already gone, so its handle is 0.
  return RoutineHandle{running(RoutineHandle{id}) ? id : 0};
}

void RoutineScheduler::step(uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  it->second.running = true;
  it->second.handle.resume();
  // The routine may have started others: look it up again.
  it = entries_.find(id);
  it->second.running = false;
  if (it->second.handle.done() || it->second.stopRequested) finish(it);
}

void RoutineScheduler::finish(std::map<uint64_t, Entry>::iterator it) {
  it->second.handle.destroy();
  entries_.erase(it);
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto it = entries_.find(handle.id);
  if (it == entries_.end()) return;
  // A routine that stops itself is destroyed once it has suspended, never while it runs.
  if (it->second.running)
    it->second.stopRequested = true;
  else
    finish(it);
}

void RoutineScheduler::stopAll(const Component& owner) {
  // Ids are gathered first because stop may erase entries, which would break the loop over the
  // map.
  std::vector<uint64_t> ids;
  for (auto& [id, e] : entries_)
    if (e.owner == &owner) ids.push_back(id);
  for (auto id : ids) stop(RoutineHandle{id});
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  auto it = entries_.find(handle.id);
  return it != entries_.end() && !it->second.stopRequested;
}

size_t RoutineScheduler::count() const {
  return entries_.size();
}

bool RoutineScheduler::due(const Entry& e, WaitKind kind, double now, int64_t frame) const {
  const auto& p = e.handle.promise();
  if (e.stopRequested || !e.ownerRef) return false;
  switch (kind) {
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
      return p.wait == kind;
    case WaitKind::NextFrame:
    case WaitKind::Seconds:
    case WaitKind::Pending:
      // Checked together once a frame, after the updates.
      if (p.wait == WaitKind::NextFrame) return frame > p.sinceFrame;
      // A one-second wait begun at 5.0 in frame 10 is due from frame 11 on, once now reaches 6.0;
      // the small margin absorbs rounding. The frame test makes even seconds(0) wait a frame.
      if (p.wait == WaitKind::Seconds) return frame > p.sinceFrame && now + 1e-9 >= p.until;
      if (p.wait == WaitKind::Pending) return p.pending && p.pending->ready && frame > p.sinceFrame;
      return false;
  }
  return false;
}

double RoutineScheduler::nextWake() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, e] : entries_) {
    if (e.stopRequested || !e.ownerRef) continue;
    const auto& p = e.handle.promise();
    // Other waits have no known time, so one of them makes the answer minus infinity; with no live
    // routine it is plus infinity.
    if (p.wait != WaitKind::Seconds) return -std::numeric_limits<double>::infinity();
    next = std::min(next, p.until);
  }
  return next;
}

void RoutineScheduler::resume(WaitKind kind, double now, int64_t frame) {
  std::vector<uint64_t> ids;
  for (auto& [id, e] : entries_)
    if (due(e, kind, now, frame)) ids.push_back(id);
  for (auto id : ids) {
    auto it = entries_.find(id);
    // Checked again because a routine stepped earlier in this pass may have stopped this one or
    // destroyed its owner. Routines started during the pass are not in ids and wait for a later
    // one.
    if (it != entries_.end() && due(it->second, kind, now, frame)) step(id);
  }
}

}  // namespace engine
