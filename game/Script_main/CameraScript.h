// CameraScript: fits the camera on its own object to the screen when its scene starts, so that a 414 x 896
// area always shows: screens as wide as the design's or wider see 896 units of height, taller ones see more.
#pragma once

#include "engine/core/Component.h"

class CameraScript : public engine::Component {
 public:
  // 207 / 448 in single precision: the design's 414 x 896 screen.
  static constexpr float kDesignAspect = 0.46205357f;
  static constexpr float kDesignHalfHeight = 448;

  // The orthographic size (half the visible height) for a screen of this width / height.
  static float sizeFor(float aspect);

 protected:
  void start() override;
};
