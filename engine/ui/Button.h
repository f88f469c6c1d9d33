// Button: a press target. A click (press and release on the same interactable, active button) calls the
// handlers in the order they were added. The target graphic dims while the button is not interactable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;
  // The graphic the press lands on and that shows the state (the Image on the same object by default).
  Ref<Graphic> targetGraphic;

  // What the input system calls on a completed click; does nothing unless the button can be clicked.
  void click();
  bool clickable() const { return interactable && isActiveAndEnabled(); }

 protected:
  void awake() override;
};

}  // namespace engine
