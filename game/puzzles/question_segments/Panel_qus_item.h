// Panel_qus_item: one question row of the question segments: the question, its answer field (stars, the
// half hint or the answer) and the mark of a solved row.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class ArabicText;
class GameObject;
}  // namespace engine

class Panel_qus_item : public engine::Component {
 public:
  engine::Ref<engine::ArabicText> text_qus;
  // Its colour is set on the plain label it drives.
  engine::Ref<engine::ArabicText> text_ans;
  // Shown once the question is solved.
  engine::Ref<engine::GameObject> Panel_Text_ans;
  // Played when the row is solved in play (not when a saved row comes back); may be null.
  engine::Ref<engine::Animation> solved_effect;
};
