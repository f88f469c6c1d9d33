#include "game/Script_main/CameraScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"

float CameraScript::sizeFor(float aspect) {
  // A degenerate screen (no height or width) keeps the design's size rather than an infinite one.
  if (!(aspect > 0) || aspect >= kDesignAspect) return kDesignHalfHeight;
  return kDesignAspect / aspect * kDesignHalfHeight;
}

void CameraScript::start() {
  auto* camera = gameObject().getComponent<engine::Camera>();
  if (!camera) {
    engine::log::error("CameraScript on '" + gameObject().path() +
                       "' has no camera to fit; put it on the camera's own object");
    return;
  }
  const auto& platform = world().platform();
  const float aspect = float(platform.screenWidth) / float(platform.screenHeight);
  camera->orthographicSize = sizeFor(aspect);
}
