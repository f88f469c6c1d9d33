#include "engine/ui/ArabicText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Text.h"

namespace engine {

Text& ArabicText::label() {
  auto* t = gameObject().getComponent<Text>();
  return t ? *t : gameObject().addComponent<Text>();
}

void ArabicText::setText(std::string logical) {
  Text& shown = label();
  // Shaping runs only when the text changed (labels are set every time a panel opens).
  if (logical != logical_ || shown.text != shaped_) {
    logical_ = std::move(logical);
    shaped_ = shapeArabic(logical_);
  }
  shown.text = shaped_;
}

void ArabicText::awake() { label(); }

}  // namespace engine
