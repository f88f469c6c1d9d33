// Panel_word: the label of one hidden word. It keeps its place and size from the start, empty, and shows
// the word once it is found.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ArabicText;
class GameObject;
class Image;
}  // namespace engine

class Panel_word : public engine::Component {
 public:
  // On a child object of its own, so that it hides alone.
  engine::Ref<engine::ArabicText> text;
  // The empty slot the label draws until the word is found; takes the word's colour then.
  engine::Ref<engine::Image> background;
  // A row that gets one empty box per letter (a clear one for a space), so that the slot tells how long the
  // word is; hidden with the word found.
  engine::Ref<engine::GameObject> letter_boxes;

  // Fills the label with the word, sizes it by the word's length and hides the text.
  void setUp(const std::string& word);
  bool found() const;
  // Shows the word (found) or its empty boxes.
  void showFound(bool isFound);

  // The label's width for a word of `length` UTF-16 units, spaces included.
  static float widthFor(int length);
};
