// Haptics: a short buzz of the device's motor, a per-world service. A world buzzes nothing on its own: it
// records each request, which is what headless runs and tests need; the windowed app hands requests to the
// device (useSystem): the vibration motor on phones, the browser's Vibration API in the browser build, and
// nothing on a desktop, which has no motor worth shaking.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Haptics {
 public:
  using Motor = std::function<void(int milliseconds)>;

  // Records the request and passes it to the motor, when there is one. A length of 0 or less does nothing.
  void vibrate(int milliseconds);
  // Every request made so far, in milliseconds, in order.
  const std::vector<int>& requested() const { return requested_; }
  // The device's motor from now on (none on a desktop).
  void useSystem();
  // Requests go to `motor` instead (null: record only).
  void setMotor(Motor motor) { motor_ = std::move(motor); }

 private:
  std::vector<int> requested_;
  Motor motor_;
};

}  // namespace engine
