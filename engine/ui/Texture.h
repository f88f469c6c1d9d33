// Texture: a picture held as CPU pixels (RGBA, 8 bits a channel), shared by the images that show it.
// The renderer uploads it to the GPU on first use; headless runs and tests read the pixels directly.
// Textures come from files (the resource loader), from bytes (a downloaded picture) or from code (pixels
// given, or painted when first wanted). A WebP picture is decoded only when its pixels are first asked
// for (its size comes from its header). A decoded picture lets go of its pixels once the renderer holds
// its copy (releasePixels) and keeps only its file's bytes, decoding them again if the pixels are asked
// for later.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
 public:
  // Decodes PNG, WebP or any format SDL2_image reads. Null and one error line naming `name` on failure;
  // a WebP file whose header reads but whose picture does not decode shows clear (and logs it when drawn).
  static std::shared_ptr<const Texture> fromEncoded(std::span<const std::uint8_t> bytes, std::string name);
  // Width * height RGBA pixels, top row first. Null (and a logged error) when the sizes do not fit.
  static std::shared_ptr<const Texture> fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                                 std::string name);
  // Pixels drawn in code, painted when first asked for (and again after releasePixels): a scene makes
  // sprites for panels it does not show yet. `paint` must give width * height RGBA pixels, the same each
  // time; null for sizes that are not positive.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  static std::shared_ptr<const Texture> fromPainter(int width, int height, Painter paint, std::string name);

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {float(width_), float(height_)}; }
  const std::string& name() const { return name_; }
  // RGBA bytes, top row first, width * 4 bytes a row.
  const std::vector<std::uint8_t>& rgba() const;
  Color pixel(int x, int y) const;
  // Frees the pixels of a decoded or painted picture (they come back from its file's bytes or its
  // painter when asked for); a texture made from pixels keeps them.
  void releasePixels() const;

 private:
  Texture(int w, int h, std::vector<std::uint8_t> rgba, std::string name)
      : width_(w), height_(h), rgba_(std::move(rgba)), name_(std::move(name)) {}

  int width_;
  int height_;
  // Released and decoded again behind a const face: what the picture shows never changes.
  mutable std::vector<std::uint8_t> rgba_;
  // The encoded picture, for decoding again; empty for a texture made from pixels (or one whose bytes
  // did not decode, dropped behind the same const face).
  mutable std::vector<std::uint8_t> encoded_;
  Painter paint_;
  std::string name_;
};

}  // namespace engine
