// Image: a sprite tinted by a colour (the colour alone when there is no sprite). Sliced images keep the
// sprite's nine-slice border unscaled; simple ones stretch the whole sprite over the rectangle.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  // Fit the sprite inside the rectangle with its own aspect ratio, centred.
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels (at one pixel a unit). No sprite: nothing changes.
  void setNativeSize();
};

}  // namespace engine
