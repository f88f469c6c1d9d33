// A list of handlers called in the order they were added (button clicks, value-changed events).
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
  void removeAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }

  // A handler may add or remove listeners while it runs: the call works on a copy.
  void invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
