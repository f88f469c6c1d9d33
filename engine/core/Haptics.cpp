/*
 * Keeps each positive request on record even without a motor.
 */
#include "engine/core/Haptics.h"

namespace engine {

void Haptics::vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  requested_.push_back(milliseconds);
  if (motor_) motor_(milliseconds);
}

}  // namespace engine
