/*
 * Centres the grid of active children in the group, working from the item count to rows, then
 * corner, then cells. Each pass replaces the children's anchors, size and position, so values set
 * on them elsewhere do not last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void GridLayoutGroup::applyLayout() {
  GameObject& self = gameObject();
  std::vector<GameObject*> items;
  for (size_t i = 0; i < self.childCount(); ++i)
    if (GameObject& c = self.child(i); c.activeSelf() && !c.destroying()) items.push_back(&c);
  if (items.empty()) return;

  const int perRow = std::max(1, columns);
  const int count = static_cast<int>(items.size());
  // Rounds up: 9 items at 4 a row give 12 / 4 = 3.
  const int rows = (count + perRow - 1) / perRow;
  const int used = std::min(count, perRow);
  const Vec2 area = self.size();
  const float gridW = cellSize.x * float(used) + spacing.x * float(used - 1);
  const float gridH = cellSize.y * float(rows) + spacing.y * float(rows - 1);
  // The grid's upper-left corner, in the group's own coordinates (origin at its lower-left corner).
  const float left = (area.x - gridW) / 2;
  const float top = (area.y + gridH) / 2;

  for (int k = 0; k < count; ++k) {
    const int row = k / perRow;
    int column = k % perRow;
    // Mirrors over the used columns: with 4 used, column 0 becomes 3.
    if (rightToLeft) column = used - 1 - column;
    const Vec2 centre{left + (cellSize.x + spacing.x) * float(column) + cellSize.x / 2,
                      top - (cellSize.y + spacing.y) * float(row) - cellSize.y / 2};
    RectTransform& r = items[static_cast<size_t>(k)]->rect();
    const Vec2 scaled = cellSize * r.localScale;
    r.anchorMin = r.anchorMax = {0, 0};
    r.sizeDelta = cellSize;
    // The position is the pivot's, so pivot x 0 with a scaled width of 64 lies 32 left of centre.
    r.anchoredPosition = {centre.x + (r.pivot.x - 0.5f) * scaled.x, centre.y + (r.pivot.y - 0.5f) * scaled.y};
  }
}

}  // namespace engine
