// Square4: one answer cell of the four-pictures board. It carries the cell's letter and link to the button
// that put it there, and forwards a press on a cell that holds a letter to the scene's controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Manger4;

class Square4 : public engine::Component {
 public:
  // Empty text: an empty cell.
  engine::Ref<engine::Text> text;
  // Letter code in the cell; -1 when empty.
  int num_char = -1;
  // Position of the button whose letter is in the cell; -1 when empty, -2 when revealed or restored.
  int id_btn_link = -1;
  // The letter is fixed: revealed, restored, or the level solved.
  bool isCharShown = false;
  engine::Ref<engine::Image> background;
  // The small × shown while a tap would take the letter back.
  engine::Ref<engine::GameObject> take_back;
  engine::Ref<Manger4> manger;

  // Bound to the cell's press with true; the letter hint calls it with false (no sound).
  void click(bool isRunSound);

 protected:
  void start() override;
};
