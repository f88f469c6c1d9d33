/*
 * Passes a completed press to the handlers, and finds its graphic on waking unless one was set.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Button::click() {
  if (clickable()) onClick.invoke();
}

}  // namespace engine
