// Manger2: the scattered-letters controller in the scene "Game2". The launcher hands the level over in
// the class-wide fields before the scene opens.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/scattered_letters/web_item2.h"

class Manger2 : public engine::Component {
 public:
  static web_item2 web;
  // The level picture; empty when the step has none.
  static std::shared_ptr<const engine::Texture> myTexture;
};
