// A small drawing world for renderer tests: a camera, a screen-filling canvas, an offscreen target of
// the given size and a renderer with the bundled fonts, plus pixel helpers.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace rendertest {

using Pixel = std::array<std::uint8_t, 4>;

inline std::string assetsDir() {
  const char* env = std::getenv("HURUF_ASSETS");
  return env && *env ? env : HURUF_SOURCE_DIR "/assets";
}

inline std::string fontsDir() {
  return assetsDir() + "/fonts";
}

// Ink bounds: the smallest pixel box holding every pixel that differs from the background.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// A white rounded rectangle with a one-pixel darker rim, antialiased, its corners as the nine-slice
// border (two texture pixels a canvas unit): the test's button and panel sprite.
inline std::shared_ptr<const engine::Sprite> roundedSprite(int size = 48, int radius = 14) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const float half = size / 2.0f, inner = half - radius;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Signed distance from the pixel centre to the rounded outline (negative inside).
      const float qx = std::max(std::fabs(x + 0.5f - half) - inner, 0.0f);
      const float qy = std::max(std::fabs(y + 0.5f - half) - inner, 0.0f);
      const float d = std::hypot(qx, qy) - radius;
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float body = std::clamp(-d - 1.0f, 0.0f, 1.0f);  // 0 on the rim, 1 inside it
      const float shade = 0.62f + 0.38f * body;
      auto* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(shade * 255));
      p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  auto texture = engine::Texture::fromRgba(size, size, std::move(rgba), "rounded");
  const float b = float(radius + 1);
  return engine::Sprite::fromTexture(texture, {b, b, b, b}, 2);
}

struct RenderScene {
  // width x height pixels showing pixelsPerUnit pixels per canvas unit.
  RenderScene(int width, int height, float pixelsPerUnit = 1, engine::Color bg = {0, 0, 0, 1})
      : target(width, height), renderer(target.renderer(), fontsDir()) {
    for (int c = 0; c < 4; ++c)
      background[c] = static_cast<std::uint8_t>(std::lround(std::array{bg.r, bg.g, bg.b, bg.a}[c] * 255));
    world.platform().screenWidth = width;
    world.platform().screenHeight = height;
    auto& cam = world.createObject("camera").addComponent<engine::Camera>();
    cam.orthographicSize = height / (2 * pixelsPerUnit);
    cam.backgroundColor = bg;
    mapping = engine::ViewMapping::of(world);
    world.setCanvasSize(mapping.visibleSize());
    canvas = &world.createObject("canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->rect().stretch();
  }

  // A child placed by its centre and size in canvas units (origin at the screen centre, y up).
  engine::GameObject& add(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                          engine::GameObject* parent = nullptr) {
    auto& o = world.createObject(name, parent ? parent : canvas);
    o.rect().anchoredPosition = centre;
    o.rect().sizeDelta = size;
    return o;
  }

  void frame() { renderer.render(world, mapping); }

  Pixel pixel(int x, int y) const {
    auto px = target.rgba();
    const size_t at = (static_cast<size_t>(y) * target.width() + x) * 4;
    return {px[at], px[at + 1], px[at + 2], px[at + 3]};
  }

  // Pixels differing from the background colour by more than `threshold` in some channel.
  Box ink(int threshold = 40) const {
    const auto px = target.rgba();
    Box box;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        const size_t at = (static_cast<size_t>(y) * target.width() + x) * 4;
        bool differs = false;
        for (int c = 0; c < 3; ++c) differs |= std::abs(int(px[at + c]) - int(background[c])) > threshold;
        if (!differs) continue;
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
      }
    return box;
  }

  // How many pixels are within `tolerance` of a colour.
  int count(Pixel color, int tolerance = 8) const {
    const auto px = target.rgba();
    int n = 0;
    for (size_t at = 0; at < px.size(); at += 4) {
      bool near = true;
      for (int c = 0; c < 3; ++c) near &= std::abs(int(px[at + c]) - int(color[c])) <= tolerance;
      n += near;
    }
    return n;
  }

  engine::World world;
  engine::OffscreenTarget target;
  engine::Renderer renderer;
  engine::ViewMapping mapping;
  engine::GameObject* canvas = nullptr;
  Pixel background{};
};

}  // namespace rendertest
