/*
 * Makes UI in code: labels build on placeObject, images go onto an object the caller already has,
 * and each function returns what it made.
 */
#include "engine/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"

namespace engine {

GameObject& placeObject(World& world, const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject& o = world.createObject(name, parent);
  // Only position and size are set; placing by the centre relies on the other defaults of a new
  // object's rect.
  o.rect().anchoredPosition = position;
  o.rect().sizeDelta = size;
  return o;
}

ArabicText& placeLabel(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                       const std::string& text, const TextStyle& style) {
  auto& label = placeObject(world, name, &parent, position, size).addComponent<ArabicText>();
  label.label().setStyle(style);
  // Set through ArabicText, not on label() directly, since the inner Text draws its string exactly
  // as given.
  label.setText(text);
  return label;
}

Image& addImage(GameObject& object, std::shared_ptr<const Sprite> sprite, Color color, bool sliced) {
  auto& image = object.addComponent<Image>();
  image.sprite = std::move(sprite);
  image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  image.color = color;
  return image;
}

}  // namespace engine
