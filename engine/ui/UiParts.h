// UiParts: the building blocks of UI made in code, shared by the engine's own screens and the game's
// widgets: an object placed by its centre and size under a parent, an Arabic label, a tinted image.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class ArabicText;
class GameObject;
class Image;
struct Sprite;
class World;

// A child of `parent` (null: a root) centred at `position` (canvas units from the parent's centre).
GameObject& placeObject(World& world, const std::string& name, GameObject* parent, Vec2 position, Vec2 size);
// A placed object showing Arabic text in the style.
ArabicText& placeLabel(World& world, const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                       const std::string& text, const TextStyle& style);
// Sliced keeps the sprite's nine-slice corners unscaled (panels, keys); simple stretches it whole.
Image& addImage(GameObject& object, std::shared_ptr<const Sprite> sprite, Color color, bool sliced);

}  // namespace engine
