// Sprites drawn in code: a rounded rectangle (flat, or raised with a darker lower lip) with its corners as
// a nine-slice border, so one small texture makes panels, buttons and tiles of any size.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {

struct RoundedSpriteStyle {
  int size = 64;    // texture pixels, square
  int radius = 16;  // corner radius in texture pixels
  // Raised: the lower `lip` pixels are darker, like a key that can be pressed.
  int lip = 0;
  // White keeps the image's own colour as the tint; the lip is this times the fill.
  float lipShade = 0.72f;
  // Texture pixels per canvas unit.
  float pixelsPerUnit = 2;
};

std::shared_ptr<const Sprite> makeRoundedSprite(const std::string& name, const RoundedSpriteStyle& style = {});

}  // namespace engine
