// SpaceRamadan: the slot of a word to be found, in the answer row of a phrase. The word waits in its
// hidden label; until it is found the slot shows one star per letter in the mask label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ArabicText;
class Text;
}  // namespace engine

class SpaceRamadan : public engine::Component {
 public:
  engine::Ref<engine::ArabicText> text;
  // The word's index in the record's ans.
  int id = 0;
  // The star mask; the slot's second child.
  engine::Ref<engine::Text> ForStars;
};
