#include "game/Script_main/CameraScript.h"

#include "engine/core/World.h"
#include "engine/ui/Camera.h"

float CameraScript::sizeFor(float aspect) {
  // A degenerate screen (no height or width) keeps the design's size rather than an infinite one.
  if (!(aspect > 0) || aspect >= kDesignAspect) return kDesignHalfHeight;
  return kDesignAspect / aspect * kDesignHalfHeight;
}

void CameraScript::start() {
  const auto& platform = world().platform();
  const float aspect = float(platform.screenWidth) / float(platform.screenHeight);
  if (auto* camera = world().findObjectOfType<engine::Camera>()) camera->orthographicSize = sizeFor(aspect);
}
