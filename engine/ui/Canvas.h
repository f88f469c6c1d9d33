// Canvas: the root of a tree of UI that is drawn on the screen. Bound to a camera, it fills that camera's
// view and moves with it (the game's menus and panels); without one, it overlays the screen. Objects
// outside any canvas are drawn where they stand on the plane, as the main camera sees them (the map).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class Canvas : public Component {
 public:
  Ref<Camera> worldCamera;
  // Canvases draw in ascending order; among equals, in tree order.
  int sortingOrder = 0;
};

// Multiplies the alpha of everything under its object (animated fades), and can make it ignore presses.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace engine
