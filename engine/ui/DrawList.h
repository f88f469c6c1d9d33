// DrawList: the visible objects of a world in the order they are drawn, each with its rectangle in view
// units (origin at the screen's centre, y up), its clip rectangle, alpha and rotation. The renderer draws
// it front to back. The pointer's hit test needs a few objects only, not the list: it asks one object's
// item (drawItemOf) and compares places in the order (drawOrderOf), by the same rules.
//
// Order: root objects without a canvas (the plane the main camera looks at) come first, then canvases
// by sorting order, then tree order (an object before its children, children in sibling order).
// Objects under a canvas stay put on the screen; the others shift as the main camera moves.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

struct DrawItem {
  GameObject* object = nullptr;
  // The object's rectangle in view units.
  Rect rect;
  // Inherited from RectMask ancestors; absent when nothing clips.
  std::optional<Rect> clip;
  // Product of the CanvasGroup alphas above and on the object.
  float alpha = 1;
  // Sum of the rotations above and on the object, in degrees (drawing only).
  float rotation = 0;
  // Presses may land here: no CanvasGroup above blocks them.
  bool blocksRaycasts = true;
  // No CanvasGroup above makes it non-interactable.
  bool interactable = true;
};

// How view units map to the pixels of a screen: the main camera's orthographic size is half the visible
// height; the width follows the screen's aspect ratio.
struct ViewMapping {
  int screenWidth = 828;
  int screenHeight = 1792;
  float orthographicSize = 448;
  Vec2 cameraPosition{};

  // For the world's main camera (448 and the origin when there is none) and its platform screen.
  static ViewMapping of(World& world);
  float pixelsPerUnit() const { return orthographicSize > 0 ? screenHeight / (2 * orthographicSize) : 1; }
  Vec2 visibleSize() const;
  // View units to pixels, origin top-left, y down (the rectangle's top-left corner and size).
  Rect toPixels(const Rect& view) const;
  // A pixel of the screen to view units.
  Vec2 toView(Vec2 pixel) const;
};

std::vector<DrawItem> buildDrawList(World& world);
// As above, with a mapping already known.
std::vector<DrawItem> buildDrawList(World& world, const ViewMapping& mapping);

// How many draw lists a world has had built (world.service<DrawListStats>()), for tests that make sure
// something does without one.
struct DrawListStats {
  long builds = 0;
};

// The object's item as the draw list would hold it, found by walking up from the object alone; nothing
// when it is not drawn (it or a parent is inactive, or it is being destroyed).
std::optional<DrawItem> drawItemOf(GameObject& object, const ViewMapping& mapping);

// An object's place in the draw order: of two objects, the one with the greater key is drawn later (on
// top). The key is the root's place among the layers, then the sibling index at each level down.
using DrawOrder = std::vector<int>;
DrawOrder drawOrderOf(const GameObject& object);

}  // namespace engine
