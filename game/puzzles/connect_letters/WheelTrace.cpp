/*
 * Draws the line through the traced tiles: pathChanged lays one piece between each pair of
 * neighbours in the path, and lateUpdate stretches a tail from the last tile to the held pointer.
 * Both read the path and tile centres from manger3, which calls pathChanged after each change.
 */
#include "game/puzzles/connect_letters/WheelTrace.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/scenes/Widgets.h"

using engine::GameObject;
using engine::Vec2;

void WheelTrace::pathChanged() {
  if (!manger3) return;
  const std::vector<int>& path = manger3->board().path();
  const std::vector<Vec2> centres = manger3->tileCentres();
  // The test keeps an empty path from wrapping round to a huge unsigned count.
  const size_t stretches = path.size() > 1 ? path.size() - 1 : 0;
  for (size_t i = 0; i < stretches; ++i) {
    GameObject& piece = segment(i);
    piece.setActive(true);
    place(piece, centres[static_cast<size_t>(path[i])], centres[static_cast<size_t>(path[i + 1])]);
  }
  // Spare pieces are hidden and kept for a longer word later.
  for (size_t i = stretches; i < segments_.size(); ++i)
    if (segments_[i]) segments_[i]->setActive(false);
  if (!tail_) {
    tail_ =
        engine::Ref<GameObject>(&widgets::node(world(), "tail", &gameObject(), {}, {lineWidth, lineWidth}));
    widgets::image(*tail_, nullptr, lineColor).raycastTarget = false;
  }
  tail_->setActive(false);
}

void WheelTrace::lateUpdate() {
  if (!manger3 || !tail_) return;
  const std::vector<int>& path = manger3->board().path();
  const engine::PointerInput& input = world().service<engine::PointerInput>();
  if (path.empty() || !input.held()) {
    if (tail_->activeSelf()) tail_->setActive(false);
    return;
  }
  const std::vector<Vec2> centres = manger3->tileCentres();
  tail_->setActive(true);
  place(*tail_, centres[static_cast<size_t>(path.back())], input.position());
}

GameObject& WheelTrace::segment(std::size_t i) {
  // Grows the pool on demand and never shrinks it.
  while (segments_.size() <= i) {
    GameObject& piece = widgets::node(world(), "segment", &gameObject(), {}, {lineWidth, lineWidth});
    widgets::image(piece, nullptr, lineColor).raycastTarget = false;
    segments_.emplace_back(&piece);
  }
  return *segments_[i];
}

void WheelTrace::place(GameObject& piece, Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  // The piece is centred between its ends and turned: from (0, 0) to (30, 40) gives centre (15,
  // 20), length 50 and about 53 degrees.
  piece.rect().anchoredPosition = (from + to) * 0.5f;
  piece.rect().sizeDelta = {length, lineWidth};
  piece.rect().rotation = length > 0 ? std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> : 0;
}
