// Sprite: a region of a texture as an Image shows it, with an optional nine-slice border so that a
// rounded panel or button stretches without blurring its corners.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

// Border widths in texture pixels, kept unscaled when a sliced image stretches.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
  using Border = SpriteBorder;

  std::shared_ptr<const Texture> texture;
  // Pixels of the texture the sprite shows, origin top-left; empty means the whole texture.
  Rect region{};
  Border border{};
  // Texture pixels per canvas unit for the border (2: a 64-pixel corner is 32 units on screen).
  float pixelsPerUnit = 1;
  std::string name;

  // The whole texture as a sprite (the game's "sprite made from a texture"). Null for a null texture.
  static std::shared_ptr<const Sprite> fromTexture(std::shared_ptr<const Texture> texture, SpriteBorder border = {},
                                                   float pixelsPerUnit = 1) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->region = {0, 0, float(texture->width()), float(texture->height())};
    s->name = texture->name();
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
  }
  Vec2 pixelSize() const { return {region.w, region.h}; }
};

}  // namespace engine
