#include "engine/render/FontChain.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

int ttfStyleOf(FontStyle style) {
  switch (style) {
    case FontStyle::Bold:
      return TTF_STYLE_BOLD;
    case FontStyle::Italic:
      return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case FontStyle::Normal:
      break;
  }
  return TTF_STYLE_NORMAL;
}

// "Name-Regular.ttf" -> "Name-Bold.ttf"; empty when the name does not follow that pattern.
std::string boldSibling(const std::string& file) {
  const std::string regular = "-Regular.";
  auto at = file.rfind(regular);
  if (at == std::string::npos) return {};
  return file.substr(0, at) + "-Bold." + file.substr(at + regular.size());
}

}  // namespace

FontChain::FontChain(std::string fontsDir) : dir_(std::move(fontsDir)) {
  // TTF_Init counts its calls, so every chain pairs one init with one quit.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::error(std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
}

FontChain::~FontChain() {
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  if (ttfReady_) TTF_Quit();
}

bool FontChain::exists(const std::string& file) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(dir_) / file, ec);
}

TTF_Font* FontChain::open(const std::string& file, int pixelSize, FontStyle style) {
  int ttfStyle = ttfStyleOf(style);
  std::string chosen = file;
  // A real bold face beats the synthetic one.
  if (ttfStyle & TTF_STYLE_BOLD) {
    if (std::string bold = boldSibling(file); !bold.empty() && exists(bold)) {
      chosen = bold;
      ttfStyle &= ~TTF_STYLE_BOLD;
    }
  }
  auto key = std::make_tuple(chosen, pixelSize, ttfStyle);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.idleFrames = 0;
    return it->second.font;
  }
  const std::string path = (std::filesystem::path(dir_) / chosen).string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (reported_.insert(chosen).second)
      log::error("font \"" + path + "\" could not be opened: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Strings arrive in visual order with Arabic already in presentation forms: shape nothing, reverse
  // nothing. The common script keeps HarfBuzz from running its Arabic shaper on them.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, "Zyyy");
  fonts_[key] = {font, 0};
  return font;
}

void FontChain::endFrame() {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (++it->second.idleFrames > kCloseAfterFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<TTF_Font*> FontChain::fontsFor(const std::string& ownFont, int pixelSize, FontStyle style) {
  std::vector<TTF_Font*> chain;
  if (!ttfReady_ || pixelSize <= 0) return chain;
  if (!ownFont.empty()) {
    if (!exists(ownFont)) {
      if (reported_.insert(ownFont).second)
        log::error("font \"" + ownFont + "\" is not in " + dir_ + "; the label uses the default fonts");
    } else if (TTF_Font* f = open(ownFont, pixelSize, style)) {
      chain.push_back(f);
    }
  }
  for (const char* file : {kArabicFont, kLatinFont})
    if (TTF_Font* f = open(file, pixelSize, style)) chain.push_back(f);
  return chain;
}

std::vector<FontChain::Run> FontChain::splitRuns(std::string_view text, const std::vector<TTF_Font*>& chain) {
  std::vector<Run> runs;
  if (chain.empty()) return runs;
  // Arabic runs are collected in visual order and turned round when they end.
  std::u32string arabic;
  const auto endArabic = [&] {
    if (arabic.empty()) return;
    std::string logical;
    for (auto it = arabic.rbegin(); it != arabic.rend(); ++it) utf8::append(logical, *it);
    runs.back().text = std::move(logical);
    arabic.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = utf8::next(text, i);
    const bool rightToLeft = utf8::isRightToLeftArabic(cp);
    TTF_Font* font = nullptr;
    // A code point the current font has stays in its run, so spaces and digits do not split words.
    if (!runs.empty() && runs.back().rightToLeft == rightToLeft &&
        TTF_GlyphIsProvided32(runs.back().font, cp)) {
      font = runs.back().font;
    } else {
      font = chain.front();
      for (TTF_Font* f : chain)
        if (TTF_GlyphIsProvided32(f, cp)) {
          font = f;
          break;
        }
    }
    if (runs.empty() || runs.back().font != font || runs.back().rightToLeft != rightToLeft) {
      endArabic();
      runs.push_back({font, {}, rightToLeft});
    }
    if (rightToLeft)
      arabic.push_back(cp);
    else
      utf8::append(runs.back().text, cp);
  }
  endArabic();
  return runs;
}

void FontChain::prepare(const Run& run) {
  TTF_SetFontDirection(run.font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(run.font, run.rightToLeft ? "Arab" : "Latn");
}

}  // namespace engine
