#include "game/scenes/CardPlacement.h"

#include <algorithm>
#include <cmath>

namespace learn {
namespace {

float overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Candidate spots this far apart: finer than a letter, coarse enough to cost nothing per frame.
constexpr float kStep = 4;

}  // namespace

engine::Vec2 leastCoveringSpot(engine::Vec2 size, engine::Rect screen, const std::vector<KeepClear>& keep) {
  const float xMin = screen.x + size.x / 2, xMax = std::max(xMin, screen.x + screen.w - size.x / 2);
  const float yMin = screen.y + size.y / 2, yMax = std::max(yMin, screen.y + screen.h - size.y / 2);
  engine::Vec2 best{(xMin + xMax) / 2, yMax};
  float bestCost = INFINITY;
  // From the top down, and from the middle outwards, so that the first of equal spots is the one wanted.
  for (float y = yMax; y >= yMin - 0.01f; y -= kStep) {
    for (int k = 0;; ++k) {
      const float dx = kStep * static_cast<float>((k + 1) / 2) * (k % 2 == 0 ? 1.0f : -1.0f);
      const float x = (xMin + xMax) / 2 + dx;
      if (std::abs(dx) > (xMax - xMin) / 2 + 0.01f) break;
      const engine::Rect card{x - size.x / 2, y - size.y / 2, size.x, size.y};
      float cost = 0;
      // Any overlap also costs a card's area: a sliver over a needed control hides it as surely as covering
      // it all would, and costs more than lying over a whole useful picture.
      for (const KeepClear& k2 : keep)
        if (const float covered = overlap(card, k2.area); covered > 0)
          cost += k2.weight * (covered + size.x * size.y);
      // Equal within a sliver of a unit: the earlier (higher, more central) spot stays.
      if (cost < bestCost - 0.5f) {
        bestCost = cost;
        best = {x, y};
      }
    }
  }
  return best;
}

}  // namespace learn
