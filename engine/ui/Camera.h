// Camera: what part of the canvas plane the screen shows. Its object's anchored position is the point
// at the screen's centre; the orthographic size is half the visible height in canvas units, and the
// visible width follows the screen's aspect ratio.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 448;
  Color backgroundColor{0.08f, 0.09f, 0.14f, 1};

  // The first active camera of the world (the scene's "main camera"); null when there is none.
  static Camera* main();
  // Visible area in canvas units for a screen of the given pixel size.
  Vec2 visibleSize(int screenWidth, int screenHeight) const;
  // Centre of the view in canvas units.
  Vec2 position() const;
};

}  // namespace engine
