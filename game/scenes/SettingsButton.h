// The settings button (a gear on a key), the same on the main menu and in every level: it opens the frame's
// sound settings.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

// Hung from the parent's top-left corner at `position`.
engine::Button& buildSettingsButton(engine::World& world, engine::GameObject& parent, engine::Vec2 position);
