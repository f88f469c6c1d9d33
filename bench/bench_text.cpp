// What a screen's first frame pays to draw its labels and pictures, side by side with what it replaced:
// - the main menu's labels rasterised by a font chain that has opened nothing yet, as in the first frame;
// - one label drawn by a font opened from its file (every glyph read from the file again) beside one
//   opened from the file's bytes in memory, as the chain opens them;
// - a menu picture (a 256-pixel WebP emoji) made from its file (its size read from the header, decoded
//   when first drawn) beside the same picture decoded at once.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileBytes.h"
#include "engine/render/FontChain.h"
#include "engine/render/TextRasteriser.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Texture.h"

namespace {

using namespace engine;

std::string assetsDir() {
  if (const char* env = std::getenv("HURUF_ASSETS"); env && *env) return env;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

struct Label {
  const char* text;
  int size;
  FontStyle style;
};

// The main menu's labels at the desktop's scale: title, subtitle, play, progress, daily, captions, balance.
const std::vector<Label> kMenuLabels = {
    {"حروف", 92, FontStyle::Bold},      {"ألغاز الكلمات العربية", 28, FontStyle::Normal},
    {"العب", 46, FontStyle::Bold},      {"المرحلة 1", 24, FontStyle::Bold},
    {"لغز اليوم", 28, FontStyle::Bold}, {"1", 16, FontStyle::Bold},
    {"قيّمنا", 22, FontStyle::Bold},     {"تابعنا", 24, FontStyle::Bold},
    {"100", 28, FontStyle::Bold},       {"+", 28, FontStyle::Bold},
    {"الخصوصية", 22, FontStyle::Bold},  {"ح", 44, FontStyle::Bold},
};

void BM_MenuLabelsFirstTime(benchmark::State& state) {
  std::vector<TextRequest> requests;
  for (const Label& l : kMenuLabels) {
    TextRequest r;
    r.text = shapeArabic(l.text);
    r.pixelSize = r.minPixelSize = l.size;
    r.style = l.style;
    r.wrapWidth = 380;
    requests.push_back(r);
  }
  for (auto _ : state) {
    FontChain fonts(assetsDir() + "/fonts");
    TextRasteriser rasteriser(fonts);
    for (const auto& r : requests) benchmark::DoNotOptimize(rasteriser.rasterise(r));
  }
}
BENCHMARK(BM_MenuLabelsFirstTime)->Unit(benchmark::kMillisecond);

// One label at a size not open yet: open, shape, draw, close.
void drawOneLabel(benchmark::State& state, bool fromMemory) {
  const std::string path = assetsDir() + "/fonts/" + FontChain::kArabicFont;
  const std::string bytes = FileBytes::read(path, 8u << 20).bytes.value_or("");
  const std::string text = "ألغاز الكلمات العربية";
  TTF_Init();
  for (auto _ : state) {
    TTF_Font* font =
        fromMemory ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 28)
                   : TTF_OpenFont(path.c_str(), 28);
    TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    TTF_SetFontScriptName(font, "Arab");
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    benchmark::DoNotOptimize(surface);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
  }
  TTF_Quit();
}
void BM_LabelWithFontFromFile(benchmark::State& state) {
  drawOneLabel(state, false);
}
void BM_LabelWithFontFromMemory(benchmark::State& state) {
  drawOneLabel(state, true);
}
BENCHMARK(BM_LabelWithFontFromFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelWithFontFromMemory)->Unit(benchmark::kMicrosecond);

// The play button's emoji: made (a hidden button's picture costs only this), and made and decoded.
void makePicture(benchmark::State& state, bool decode) {
  const std::string file =
      FileBytes::read(assetsDir() + "/emoji/25b6-fe0f.webp", 1u << 20).bytes.value_or("");
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  for (auto _ : state) {
    auto texture = Texture::fromEncoded(bytes, "play");
    if (decode) benchmark::DoNotOptimize(texture->rgba().data());
    benchmark::DoNotOptimize(texture);
  }
}
void BM_PictureMade(benchmark::State& state) {
  makePicture(state, false);
}
void BM_PictureMadeAndDecoded(benchmark::State& state) {
  makePicture(state, true);
}
BENCHMARK(BM_PictureMade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureMadeAndDecoded)->Unit(benchmark::kMicrosecond);

}  // namespace
