// Btn4: one of the twelve letter buttons of the four-pictures board. It shows its letter, knows which
// answer cell holds it, and forwards its press to the scene's controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Manger4;

class Btn4 : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  engine::Ref<Manger4> manger;
  // The button's position j, set when the scene starts.
  int id = 0;
  // The button's letter code.
  int num_char = 0;
  // Index of the answer cell that holds the letter; -1 when the button is free.
  int id_square_link = -1;

  // Bound to the button's press.
  void click();

 protected:
  void start() override;
};
