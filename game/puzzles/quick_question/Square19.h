// Square19: one letter square of a single-word answer. It holds a letter placed from a letter button
// (and remembers the button), or a letter a hint revealed, or nothing; a tap on it goes to the scene's
// controller, which takes a placed letter back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class Btn19;
class Manger19;

class Square19 : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  // The letter code of the placed letter; -1 when nothing was placed (the square then ignores taps).
  int num_char = -1;
  // The button whose letter the square holds; none for an empty or revealed square.
  engine::Ref<Btn19> btn_link;
  // Revealed by a hint: final.
  bool isCharShown = false;
  engine::Ref<engine::Image> background;
  // The small × shown while a tap would take the placed letter back.
  engine::Ref<engine::GameObject> take_back;
  engine::Ref<Manger19> manger;

  // Bound to the square's press; the flag is not used.
  void click(bool isRunSound = true);

 protected:
  void start() override;
};
