// Routines: C++20 coroutines started on a component and resumed by the world between frames.
//
//   Routine Stage::run() {
//     co_await seconds(1);        // resumes on the first frame at or after one second later
//     co_await endOfFrame();      // resumes after this frame's updates (and drawing)
//     co_await nextFixedStep();   // resumes after the next fixed step
//     auto reply = co_await pendingReply;  // resumes once a Pending<T> has been given its value
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

enum class WaitKind { NextFrame, Seconds, EndOfFrame, FixedStep, Pending };

// Shared state of a value that arrives later (a web reply); the routine that awaits it resumes on the
// first frame after it was set.
struct PendingState {
  bool ready = false;
};

template <class T>
class Pending {
 public:
  Pending() : state_(std::make_shared<State>()) {}
  void set(T value) {
    state_->value = std::move(value);
    state_->ready = true;
  }
  bool ready() const { return state_->ready; }
  const T& value() const { return *state_->value; }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  struct State : PendingState {
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;        // Seconds: world time to resume at
    int64_t sinceFrame = 0;  // NextFrame: frame in which it suspended
    std::shared_ptr<PendingState> pending;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
// Filled in by the world: the clock the awaitables read.
double routineNow();
int64_t routineFrame();

struct WaitAwaiter {
  WaitKind kind;
  double duration = 0;
  std::shared_ptr<PendingState> pending;
  bool await_ready() const noexcept { return kind == WaitKind::Pending && pending && pending->ready; }
  void await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.until = routineNow() + duration;
    p.sinceFrame = routineFrame();
    p.pending = pending;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter seconds(double s) {
  return {WaitKind::Seconds, s, nullptr};
}
inline detail::WaitAwaiter endOfFrame() {
  return {WaitKind::EndOfFrame, 0, nullptr};
}
inline detail::WaitAwaiter nextFixedStep() {
  return {WaitKind::FixedStep, 0, nullptr};
}
inline detail::WaitAwaiter nextFrame() {
  return {WaitKind::NextFrame, 0, nullptr};
}

template <class T>
struct Pending<T>::Awaiter : detail::WaitAwaiter {
  std::shared_ptr<State> state;
  const T& await_resume() const noexcept { return *state->value; }
};

template <class T>
typename Pending<T>::Awaiter Pending<T>::operator co_await() const {
  Awaiter a;
  a.kind = WaitKind::Pending;
  a.pending = state_;
  a.state = state_;
  return a;
}

}  // namespace engine
