/*
 * Closes up a card's shown rows and resizes the card around them. The first layout records where
 * the other children were built, and later layouts work from those records, so shifts never add
 * up. A layout runs only when the set of shown rows changes.
 */
#include "game/scenes/CardRows.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void CardRows::measure() {
  measured_ = true;
  engine::GameObject& card = gameObject();
  // Half the height is the top edge, as positions count from the card's centre. Read before any
  // layout resizes the card.
  builtTop_ = card.rect().sizeDelta.y / 2;
  for (size_t i = 0; i < card.childCount(); ++i) {
    engine::GameObject& child = card.child(i);
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row.get() == &child; }))
      others_.push_back({engine::Ref<engine::GameObject>(&child), child.rect().anchoredPosition.y});
  }
}

void CardRows::applyLayout() {
  if (!measured_) measure();
  std::vector<bool> shown;
  for (const auto& row : rows) shown.push_back(row && row->activeSelf());
  if (shown == laidOut_) return;
  laidOut_ = shown;

  // Top to bottom in the card's built frame, then the whole card recentred on where it was built.
  std::vector<float> centres;
  float edge = top;
  for (size_t i = 0; i < rows.size(); ++i) {
    const float height = shown[i] ? rows[i]->rect().sizeDelta.y : 0;
    centres.push_back(edge - height / 2);
    if (shown[i]) edge -= height + spacing;
  }
  // The loop leaves one spacing too many below the last row. With top 100, spacing 12, margin 32
  // and one 60-high row, edge is 28 and bottom 8.
  const float bottom = edge + spacing - bottomMargin;
  const float middle = (builtTop_ + bottom) / 2;
  gameObject().rect().sizeDelta.y = builtTop_ - bottom;
  for (const Built& item : others_)
    if (item.object) item.object->rect().anchoredPosition.y = item.y - middle;
  for (size_t i = 0; i < rows.size(); ++i)
    if (shown[i]) rows[i]->rect().anchoredPosition.y = centres[i] - middle;
}
