/*
 * Gives the Image on the same object the frame's material; without an Image or a frame, nothing
 * changes.
 */
#include "game/scenes/SceneBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Script_main/Manger_base.h"

void SceneBackground::start() {
  auto* image = gameObject().getComponent<engine::Image>();
  if (image && Manger_base::instance) image->material = Manger_base::instance->material;
}
