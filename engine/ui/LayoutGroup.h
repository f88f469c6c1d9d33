// Layout groups place their active children in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), each child at its own size, with spacing between them and padding around them,
// the whole run aligned inside the group's rectangle. Rows of Arabic read right to left: set
// reverseArrangement. The layout is settled every frame after the updates, before drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  float spacing = 0;
  Padding padding{};
  TextAnchor childAlignment = TextAnchor::MiddleCenter;
  // Last child first.
  bool reverseArrangement = false;

  // Places the children now (also done every frame by lateUpdate).
  void applyLayout();

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
  void lateUpdate() override { applyLayout(); }

 private:
  bool horizontal_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
