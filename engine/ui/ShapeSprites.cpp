#include "engine/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Coverage of a pixel by a rounded rectangle, antialiased over one pixel at the edge.
float coverage(float px, float py, float x0, float y0, float x1, float y1, float radius) {
  // The nearest point of the inner rectangle that joins the four corner centres; its distance less
  // the radius is negative inside the shape.
  const float cx = std::clamp(px, x0 + radius, x1 - radius);
  const float cy = std::clamp(py, y0 + radius, y1 - radius);
  const float distance = std::hypot(px - cx, py - cy) - radius;
  // An outline through the pixel's centre gives 0.5; half a pixel further in gives 1, half a pixel
  // out gives 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<const Sprite> makeRoundedSprite(const std::string& name, const RoundedSpriteStyle& style) {
  const int n = std::max(8, style.size);
  const float radius = float(std::clamp(style.radius, 1, n / 2 - 1));
  const int lip = std::clamp(style.lip, 0, n / 4);
  const float lipShade = style.lipShade;
  // Painted when first drawn: many of these are made for panels and screens long before they show.
  auto texture = Texture::fromPainter(
      n, n,
      [n, radius, lip, lipShade] {
        std::vector<std::uint8_t> rgba(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
          for (int x = 0; x < n; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The whole shape (lip included), and the face above the lip.
            const float whole = coverage(px, py, 0, 0, float(n), float(n), radius);
            const float face = lip > 0 ? coverage(px, py, 0, 0, float(n), float(n - lip), radius) : whole;
            const float shade = face + (1 - face) * lipShade;
            std::uint8_t* p = &rgba[(size_t(y) * n + x) * 4];
            const auto level = static_cast<std::uint8_t>(std::lround(255 * shade));
            p[0] = p[1] = p[2] = level;
            p[3] = static_cast<std::uint8_t>(std::lround(255 * whole));
          }
        return rgba;
      },
      name);
  const float border = radius + 2;
  SpriteBorder slices{border, border + float(lip), border, border};
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->region = {0, 0, float(n), float(n)};
  sprite->border = slices;
  sprite->pixelsPerUnit = style.pixelsPerUnit;
  sprite->name = name;
  return sprite;
}

}  // namespace engine
