// Square1: one grid position of the crossword, a letter cell or a gap. It carries the cell's state
// flags and forwards a press on a cell that is neither solved nor a gap to the scene's controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Manger1;

class Square1 : public engine::Component {
 public:
  // The cell index (letter cells only; a gap keeps 0).
  int id = 0;
  engine::Ref<engine::Text> text;
  // Letter code of the cell's correct letter (letter cells only).
  int char_num = 0;
  engine::Ref<engine::Image> background;
  // The small × shown while a tap would take the entered letter back.
  engine::Ref<engine::GameObject> take_back;
  engine::Ref<Manger1> manger;
  bool isSquareSolve = false;
  // Stand slot of the button whose letter the cell shows; -1 when none.
  int link_btn_id = -1;
  bool isHide = false;
  bool isSetChar = false;

  // Bound to the cell's press.
  void Click();

 protected:
  void start() override;
};
