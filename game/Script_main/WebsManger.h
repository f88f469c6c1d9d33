// WebsManger: the level launcher in the "Map" scene. Steps_parent's children carry the steps in order
// (child index = step number - 1); startStep opens one: title, tutorial, record, pictures, scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class WebsManger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Steps_parent;

  // Opens step `id` (from 1) through its puzzle kind (PuzzleKinds.h). The step's record is read and checked
  // first; a step that has no Step, an unknown type or a record that cannot be played is refused with one
  // error line "Step <id> refused: <reason>", and then nothing is handed over, the frame is left as it was
  // and no scene opens. Returns whether a scene is being opened, so the map can offer its buttons again.
  bool startStep(int id);

 protected:
  // Clears the frame's level title.
  void start() override;
};
