#include "game/scenes/ShownPicture.h"

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

// Awake comes once, when the object is first active in the scene: before anything draws it.
void ShownPicture::awake() {
  if (auto* image = gameObject().getComponent<engine::Image>(); image && !image->sprite)
    image->sprite = world().service<engine::Resources>().sprite(path);
}
