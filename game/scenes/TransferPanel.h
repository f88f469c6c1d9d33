// The cloud save's kept object (CloudSync) with its screens: the transfer panel ("نقل التقدم": this
// device's one-time code, and the field for a code from another device) and the revoked account's notice.
// The settings card gets the button that opens the panel.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

void buildCloudSync(engine::World& world, engine::GameObject& settingsCard, engine::Vec2 buttonPosition);
