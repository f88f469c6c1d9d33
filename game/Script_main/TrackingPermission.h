// TrackingPermission: the iOS tracking-permission prompt's place in the game. The prompt itself belongs to
// the iOS advertising adapter; on every other platform this only says, once, that it was not asked.
#pragma once

#include "engine/core/Component.h"

class TrackingPermission : public engine::Component {
 protected:
  void start() override;
};
