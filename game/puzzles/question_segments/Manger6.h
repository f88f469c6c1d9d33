// Manger6: the question-segments controller in the scene "Game6". The launcher hands the level over in
// the class-wide field before the scene opens; this puzzle has no picture.
#pragma once

#include "engine/core/Component.h"
#include "game/puzzles/question_segments/web_item6.h"

class Manger6 : public engine::Component {
 public:
  static web_item6 web;
};
