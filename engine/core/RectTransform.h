// The rectangle every object has: anchors and pivot relative to its parent, in canvas units with y up.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct RectTransform {
  // Where the object's reference area sits inside the parent (0..1 of the parent's size).
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of the object (0..1 of its own size) that anchoredPosition places.
  Vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor reference point.
  Vec2 anchoredPosition{};
  // Size minus the anchors' span of the parent (equals the size when both anchors coincide).
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  // Degrees, counter-clockwise; drawn, not hit-tested.
  float rotation = 0;

  void setSize(Vec2 size) { sizeDelta = size; }
  // Fill the parent completely (anchors at the corners, no offset).
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  Vec2 sizeIn(Vec2 parentSize) const {
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  }
};

}  // namespace engine
