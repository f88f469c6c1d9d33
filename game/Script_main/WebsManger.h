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

  // Opens step `id` (from 1). A step without a usable record is refused with an error naming the step
  // and the reason, and no scene opens. Returns whether a scene is being opened.
  bool startStep(int id);

 protected:
  void start() override;
};
