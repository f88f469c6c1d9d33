// FollowOffer: marks a card that offers the follow reward (on the main menu, in the buy-coins panel).
// An offer shows only while the reward is unpaid: one that wakes up after the stored "follow" became 1
// hides itself, and the frame hides every offer when it pays (Manger_base::follow_aaddCoins).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class World;
}

class FollowOffer : public engine::Component {
 public:
  // Hides every offer of the world, also those on panels that are closed.
  static void hideAll(engine::World& world);

 protected:
  void awake() override;
};
