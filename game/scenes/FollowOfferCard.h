// The follow-reward offer as players see it: a white card with the maker's profile picture, what the
// reward is, and a button that follows (Manger_base::follow). It stands on the main menu and under the
// buy-coins panel's card, and shows only until the reward is paid (FollowOffer).
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

inline constexpr engine::Vec2 kFollowOfferSize{372, 96};
// Where it stands on a screen-filling parent: along the bottom edge, the same on the menu and over it in
// the shop, so that the shop's offer covers the dimmed one of the menu.
inline constexpr engine::Vec2 kFollowOfferPosition{0, -384};

engine::GameObject& buildFollowOffer(engine::World& world, const std::string& name,
                                     engine::GameObject& parent,
                                     engine::Vec2 position = kFollowOfferPosition);
