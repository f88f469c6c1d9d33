/*
 * Derives the visible area from the camera's half height and its object's position.
 */
#include "engine/ui/Camera.h"

#include "engine/core/World.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::currentOrNull();
  return w ? w->findObjectOfType<Camera>() : nullptr;
}

// A size of 448 on a 1600 by 800 screen shows 1792 by 896 units; without a height the view is
// square.
Vec2 Camera::visibleSize(int screenWidth, int screenHeight) const {
  float h = 2 * orthographicSize;
  float aspect = screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.0f;
  return {h * aspect, h};
}

Vec2 Camera::position() const { return rect().anchoredPosition; }

}  // namespace engine
