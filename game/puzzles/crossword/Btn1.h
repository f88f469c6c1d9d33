// Btn1: one of the ten buttons of the crossword's letter stand. It shows the letter of its slot for the
// selected question and forwards its press to the scene's controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Manger1;

class Btn1 : public engine::Component {
 public:
  // The stand slot, 0..9.
  int id = 0;
  engine::Ref<engine::Text> text;
  // Letter code offered for the selected question.
  int charNum = 0;
  engine::Ref<Manger1> manger;
  engine::Ref<engine::Image> background;
  // The letter is in use in a cell.
  bool isBtnClicked = false;
  // Cell index the letter went to; -1 when none.
  int link_square = -1;

  // Bound to the button's press.
  void click();

 protected:
  void start() override;
};
