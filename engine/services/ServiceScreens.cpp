/*
 * Assembles the shared pieces of the service screens from plain UI components: a cover is a root
 * object stretched over the screen, and keys are placed under whatever parent the caller passes.
 */
#include "engine/services/ServiceScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/UiParts.h"

namespace engine {

GameObject& buildServiceCover(World& world, const std::string& name, int order, Color color) {
  GameObject& root = world.createObject(name);
  root.rect().stretch();
  root.addComponent<Canvas>().sortingOrder = order;
  root.addComponent<Image>().color = color;
  world.dontDestroyOnLoad(root);
  return root;
}

Button& buildServiceKey(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                        const std::string& caption, Color color, Color captionColor, int fontSize,
                        std::function<void()> onClick) {
  // Made on the first call and shared by all later keys; the tint is set on each key's image, so
  // one sprite serves every colour.
  static const auto sprite = makeRoundedSprite("service_key", {64, 22, 0});
  GameObject& o = placeObject(world, name, &parent, position, size);
  addImage(o, sprite, color, true);
  auto& button = o.addComponent<Button>();
  button.onClick.addListener(std::move(onClick));
  // The caption box is inset from the key: a 200 by 60 key leaves 184 by 52.
  placeLabel(
      world, "label", o, {}, {size.x - 16, size.y - 8}, caption,
      TextStyle{.fontSize = fontSize, .fontStyle = FontStyle::Bold, .color = captionColor, .wrap = false});
  return button;
}

}  // namespace engine
