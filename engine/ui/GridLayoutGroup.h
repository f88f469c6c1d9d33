// GridLayoutGroup: places its active children in rows of `columns` cells, each child sized to cellSize,
// with spacing between cells, the whole grid centred in the group's rectangle. Child order is reading
// order: from the top row down, and along a row from the right when rightToLeft is set (Arabic), from
// the left otherwise. The layout is settled every frame after the updates, before drawing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayoutGroup : public Component {
 public:
  int columns = 4;
  Vec2 cellSize{64, 64};
  Vec2 spacing{8, 8};
  bool rightToLeft = false;

  // Places the children now (also done every frame by lateUpdate).
  void applyLayout();

 protected:
  void lateUpdate() override { applyLayout(); }
};

}  // namespace engine
