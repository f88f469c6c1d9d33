// One full frame of a busy screen (300 images, some nine-sliced, and 100 Arabic labels) drawn into an
// 828 x 1792 offscreen target, beside the bare clear-and-present of the same target. The measured
// frames are unchanged, so the glyphRasterisations counter must stay 0: labels come from the cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kWidth = 828, kHeight = 1792;

std::string fontsDir() {
  if (const char* env = std::getenv("HURUF_ASSETS"); env && *env) return std::string(env) + "/fonts";
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "fonts").string();
}

std::shared_ptr<const Sprite> roundedSprite() {
  constexpr int size = 48, radius = 14;
  std::vector<std::uint8_t> rgba(size * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
      const float qy = std::max(std::fabs(y + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
      rgba[(y * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::clamp(0.5f - (std::hypot(qx, qy) - radius), 0.0f, 1.0f) * 255);
    }
  return Sprite::fromTexture(Texture::fromRgba(size, size, std::move(rgba), "rounded"), {15, 15, 15, 15}, 2);
}

struct BusyScreen {
  World world;
  ViewMapping mapping;

  BusyScreen() {
    world.platform().screenWidth = kWidth;
    world.platform().screenHeight = kHeight;
    world.createObject("camera").addComponent<Camera>();
    mapping = ViewMapping::of(world);
    world.setCanvasSize(mapping.visibleSize());
    auto& canvas = world.createObject("canvas");
    canvas.addComponent<Canvas>();
    canvas.rect().stretch();
    auto sprite = roundedSprite();
    for (int i = 0; i < 300; ++i) {
      auto& o = world.createObject("tile", &canvas);
      o.rect().anchoredPosition = {float(i % 15) * 26 - 182, float(i / 15) * 40 - 400};
      o.rect().sizeDelta = {24, 36};
      auto& image = o.addComponent<Image>();
      image.color = {0.2f + 0.002f * i, 0.5f, 0.7f, 1};
      if (i % 3 == 0) {
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
      }
    }
    const char* words[] = {"المرحلة", "أربع صور", "كلمة", "عملة"};
    for (int i = 0; i < 100; ++i) {
      auto& o = world.createObject("label", &canvas);
      o.rect().anchoredPosition = {float(i % 4) * 100 - 150, float(i / 4) * 34 - 420};
      o.rect().sizeDelta = {96, 32};
      o.addComponent<ArabicText>().setText(std::string(words[i % 4]) + " " + std::to_string(i));
      o.getComponent<Text>()->fontSize = 22;
    }
  }
};

void BM_FrameOf300ImagesAnd100Labels(benchmark::State& state) {
  BusyScreen screen;
  OffscreenTarget target(kWidth, kHeight);
  Renderer renderer(target.renderer(), fontsDir());
  // Warm-up: rasterise every label and upload every texture once.
  renderer.render(screen.world, screen.mapping);
  long rasterisations = 0;
  for (auto _ : state) {
    renderer.render(screen.world, screen.mapping);
    SDL_RenderPresent(target.renderer());
    rasterisations += renderer.stats().glyphRasterisations;
  }
  state.counters["glyphRasterisations"] = double(rasterisations);
  state.counters["itemsDrawn"] = renderer.stats().itemsDrawn;
}
BENCHMARK(BM_FrameOf300ImagesAnd100Labels)->Unit(benchmark::kMillisecond);

// Baseline: the least a frame costs on the same kind of target.
void BM_BareClearAndPresent(benchmark::State& state) {
  OffscreenTarget target(kWidth, kHeight);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer(), 20, 23, 36, 255);
    SDL_RenderClear(target.renderer());
    SDL_RenderPresent(target.renderer());
  }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

}  // namespace
