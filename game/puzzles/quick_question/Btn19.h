// Btn19: one of the sixteen letter buttons of the quick question. In a single-word answer a tap places
// its letter in the first empty square or takes it back; in a phrase a tap selects or deselects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Manger19;

class Btn19 : public engine::Component {
 public:
  // One letter, written when the board is built; empty until then.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  engine::Ref<Manger19> manger;
  // The button's place in the scene, 0..15.
  int id = 0;
  // The code of its letter (Chars); a square holding the letter copies it.
  int num_char = -1;
  // The square holding this button's letter; -1 when none.
  int id_square_link = -1;
  engine::Ref<Btn19> btn_link;
  // Selected (phrase).
  bool isBtnClicked = false;

  // Bound to the button's press.
  void clickBtn();
  // Used up by a found word (phrase): it takes no more taps and shows nothing.
  bool usedUp() const;

 protected:
  void start() override;
};
