// Step: one step of the map, carried by a child of the launcher's Steps_parent (child index = step
// number - 1): its puzzle type, the number of its picture set and its level record as JSON text.
#pragma once

#include <string>

#include "engine/core/Component.h"

class Step : public engine::Component {
 public:
  Step() = default;
  Step(int stepType, int pictureSet, std::string levelJson);

  // 1 crossword, 2 scattered letters, 3 connect letters, 4 four pictures, 6 question segments,
  // 19 quick question.
  int type = 0;
  // Written in decimal into the picture paths.
  int img_url = 0;
  // The level record as JSON text; empty while the step has none (and never read for type 3).
  std::string json;
};
