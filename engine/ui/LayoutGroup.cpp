#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// 0 for left/bottom, 0.5 for centre, 1 for right/top.
float alignX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return 0;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
    default: return 0.5f;
  }
}
float alignY(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 1;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 0;
    default: return 0.5f;
  }
}

}  // namespace

void LayoutGroup::applyLayout() {
  GameObject& self = gameObject();
  const Vec2 area = self.size();
  std::vector<GameObject*> items;
  for (size_t i = 0; i < self.childCount(); ++i)
    if (GameObject& c = self.child(i); c.activeSelf() && !c.destroying()) items.push_back(&c);
  if (reverseArrangement) std::reverse(items.begin(), items.end());

  // Pass one: the run's length along the main axis, and the room for it.
  float run = 0;
  for (auto* c : items) {
    Vec2 s = c->size() * c->rect().localScale;
    run += horizontal_ ? s.x : s.y;
  }
  if (!items.empty()) run += spacing * float(items.size() - 1);
  const float innerW = area.x - padding.left - padding.right;
  const float innerH = area.y - padding.top - padding.bottom;

  // Pass two: each child's centre, in the group's own coordinates (origin at its lower-left corner).
  // Rows run left to right, columns top to bottom.
  float cursor = horizontal_ ? padding.left + (innerW - run) * alignX(childAlignment)
                             : area.y - padding.top - (innerH - run) * (1 - alignY(childAlignment));
  for (auto* c : items) {
    RectTransform& r = c->rect();
    Vec2 s = c->size() * r.localScale;
    Vec2 centre;
    if (horizontal_) {
      centre.x = cursor + s.x / 2;
      centre.y = padding.bottom + (innerH - s.y) * alignY(childAlignment) + s.y / 2;
      cursor += s.x + spacing;
    } else {
      centre.y = cursor - s.y / 2;
      centre.x = padding.left + (innerW - s.x) * alignX(childAlignment) + s.x / 2;
      cursor -= s.y + spacing;
    }
    // Placed from the group's lower-left corner, whatever the child's own anchors were.
    Vec2 size = c->size();
    r.anchorMin = r.anchorMax = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = {centre.x + (r.pivot.x - 0.5f) * s.x, centre.y + (r.pivot.y - 0.5f) * s.y};
  }
}

}  // namespace engine
