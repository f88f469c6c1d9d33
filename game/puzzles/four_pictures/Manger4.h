// Manger4: the four-pictures controller in the scene "Game4". The launcher hands the level over in the
// class-wide fields before the scene opens.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/four_pictures/web_item4.h"

class Manger4 : public engine::Component {
 public:
  // The four pictures in picture order; an entry is empty when its picture is missing.
  static std::array<std::shared_ptr<const engine::Texture>, 4> myTexture;
  static web_item4 w;
};
