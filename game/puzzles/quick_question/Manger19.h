// Manger19: the quick-question controller in the scene "Game19". The launcher hands the level over in
// the class-wide field before the scene opens; the puzzle loads its own picture.
#pragma once

#include "engine/core/Component.h"
#include "game/puzzles/quick_question/web_item_Ramadan.h"

class Manger19 : public engine::Component {
 public:
  static web_item_Ramadan web;
};
