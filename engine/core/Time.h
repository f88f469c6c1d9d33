// The world's clock as components see it.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static constexpr double fixedDeltaTime = 0.02;
  static constexpr double simulatedFrameRate = 60;

  double time = 0;         // seconds since the world began, at the start of this frame
  double deltaTime = 0;    // seconds since the previous frame
  int64_t frameCount = 0;  // frames begun so far
  double fixedTime = 0;    // time of the last fixed step
};

}  // namespace engine
