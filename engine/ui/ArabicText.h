// ArabicText: the game's Arabic label. It holds the logical text (letters in reading order, as stored)
// and drives the Text on the same object with the visual form: joined letter forms, lam-alef ligatures,
// right-to-left order, digits and Latin runs left to right.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text;

class ArabicText : public Component {
 public:
  // The logical text; the Text shows its visual form from now on.
  void setText(std::string logical);
  const std::string& text() const { return logical_; }
  // The Text this label drives (added to the object when missing).
  Text& label();

 protected:
  void awake() override;

 private:
  std::string logical_;
  std::string shaped_;
};

}  // namespace engine
