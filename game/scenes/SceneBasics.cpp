/*
 * Builds the camera, the canvas that refers to it and, as the canvas's first child, the
 * background. Whatever a scene then adds to the returned canvas comes after the background among
 * its children.
 */
#include "game/scenes/SceneBasics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Script_main/CameraScript.h"
#include "game/scenes/SceneBackground.h"
#include "game/scenes/Widgets.h"

using namespace engine;

GameObject& buildSceneBasics(World& world) {
  GameObject& cameraObject = world.createObject("Main Camera");
  auto& camera = cameraObject.addComponent<Camera>();
  // Every screen shape shows at least the design's 414 x 896 area.
  cameraObject.addComponent<CameraScript>();
  GameObject& canvasObject = widgets::fill(world, "Canvas", nullptr);
  canvasObject.addComponent<Canvas>().worldCamera = Ref<Camera>(&camera);
  GameObject& background = widgets::fill(world, "background", &canvasObject);
  auto& image = background.addComponent<Image>();
  // It covers the whole canvas, so it must not catch presses.
  image.raycastTarget = false;
  // Relies on the Image added above: SceneBackground looks for it on its own object.
  background.addComponent<SceneBackground>();
  return canvasObject;
}
