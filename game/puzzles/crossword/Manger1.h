// Manger1: the crossword's controller in the scene "Game1". The launcher hands the level over in the
// class-wide fields before the scene opens.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/crossword/web_item1.h"

class Manger1 : public engine::Component {
 public:
  static web_item1 w;
  // Question pictures by question index; an entry may be empty.
  static std::vector<std::shared_ptr<const engine::Texture>> myTexture;
};
