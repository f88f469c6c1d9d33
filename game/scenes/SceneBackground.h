// SceneBackground: paints its Image with the frame's shared background material (the theme's three
// colours), taken when the scene starts, once the frame exists.
#pragma once

#include "engine/core/Component.h"

class SceneBackground : public engine::Component {
 protected:
  void start() override;
};
