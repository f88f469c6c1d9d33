// RawImage: a texture drawn over the whole rectangle, tinted by the colour (the level pictures).
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Texture> texture;

  // Sizes the rectangle to the texture's pixels (one pixel a unit). No texture: nothing changes.
  void setNativeSize();
};

}  // namespace engine
