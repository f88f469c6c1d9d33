// Where a hint card stands: the spot of the screen that hides the least of what the player needs now.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace learn {

// Something on the screen and how much hiding it costs per unit of area covered.
struct KeepClear {
  engine::Rect area;
  float weight = 1;
};

// The centre for a card of `size` that lies inside `screen` and covers the least weighted area of `keep`
// (touching an area at all costs as much as a card's area more); among spots that cost the same, the
// highest (the card reads before the board it talks about).
engine::Vec2 leastCoveringSpot(engine::Vec2 size, engine::Rect screen, const std::vector<KeepClear>& keep);

}  // namespace learn
