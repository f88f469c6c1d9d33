// Screenshots of game scenes for a person to look at: renders a world headless at the design's size
// (414 x 896) into the build folder's screenshots/, and reads pixels of the last picture back for the
// tests' checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "tests/ReferencePicture.h"

class Screenshots {
 public:
  using Pixel = std::array<int, 4>;  // RGBA, 0..255

  // At the design's size unless told another screen's (the world's platform screen should match it).
  explicit Screenshots(int width = 414, int height = 896) : target_{width, height} {
    std::filesystem::create_directories(folder);
  }

  // Renders the world as it stands and saves it as <name>.png.
  void shoot(engine::World& world, const std::string& name) {
    mapping_ = engine::ViewMapping::of(world);
    renderer_.render(world, mapping_);
    EXPECT_TRUE(target_.savePng(folder + "/" + name + ".png"));
  }

  // Renders the world as it stands without saving it (a picture to compare with the one before).
  void render(engine::World& world) {
    mapping_ = engine::ViewMapping::of(world);
    renderer_.render(world, mapping_);
  }
  const engine::ViewMapping& mapping() const { return mapping_; }

  // The last picture against tests/game/reference/<name>.png, within a tolerance.
  void expectMatchesReference(const std::string& name) const {
    reference::expectMatches(target_, "tests/game/reference", name);
  }

  // The last picture's pixel at a point in canvas units.
  Pixel pixelAt(engine::Vec2 point) const {
    const engine::Rect px = mapping_.toPixels({point.x, point.y, 0, 0});
    const auto pixels = target_.rgba();
    const size_t i = (size_t(px.y) * size_t(target_.width()) + size_t(px.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // The last picture's pixels (RGBA, top row first), and where a rectangle in canvas units lies in them.
  std::vector<std::uint8_t> pixels() const { return target_.rgba(); }
  int width() const { return target_.width(); }
  engine::Rect toPixels(engine::Rect canvas) const { return mapping_.toPixels(canvas); }
  static int channelSum(const Pixel& p) { return p[0] + p[1] + p[2]; }
  // 0 black .. 1 white.
  static float brightness(const Pixel& p) { return channelSum(p) / (3 * 255.0f); }
  static float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }

  // The last picture's colour at a point of an object, by fractions of its size from its lower-left corner.
  engine::Color colourAt(const engine::GameObject& at, engine::Vec2 where = {0.5f, 0.5f}) const {
    const engine::Rect r = at.worldRect();
    const Pixel p = pixelAt({r.x + r.w * where.x, r.y + r.h * where.y});
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // The brightest pixel of the last picture inside a rectangle in canvas units (a white label's letters).
  float brightestIn(engine::Rect canvas) const {
    const engine::Rect px = toPixels(canvas);
    const auto rgba = pixels();
    const int w = width(), h = int(rgba.size() / 4) / w;
    float best = 0;
    for (int y = std::max(0, int(px.y)); y < std::min(h, int(px.y + px.h)); ++y)
      for (int x = std::max(0, int(px.x)); x < std::min(w, int(px.x + px.w)); ++x) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        best = std::max(best, (rgba[i] + rgba[i + 1] + rgba[i + 2]) / (3 * 255.0f));
      }
    return best;
  }

  const std::string folder = HURUF_BINARY_DIR "/screenshots";

 private:
  engine::OffscreenTarget target_;
  engine::Renderer renderer_{target_.renderer(), HURUF_SOURCE_DIR "/assets/fonts"};
  engine::ViewMapping mapping_;
};
