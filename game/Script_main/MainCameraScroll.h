// MainCameraScroll: drags its object (a camera) vertically while the pointer is held, against the
// pointer's vertical movement, so that what the camera shows follows the finger.
#pragma once

#include "engine/core/Component.h"

class MainCameraScroll : public engine::Component {
 public:
  float panSpeed = 50;

 protected:
  void update() override;
};
