#include "engine/render/FontChain.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Far above any bundled font (the Latin ones are half a megabyte), so that a stray file cannot fill memory.
constexpr std::size_t kMaxFontBytes = 32u << 20;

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

bool FontChain::exists(const std::string& file) {
  auto [it, added] = exists_.try_emplace(file, false);
  if (added) {
    std::error_code ec;
    it->second = std::filesystem::is_regular_file(std::filesystem::path(dir_) / file, ec);
  }
  return it->second;
}

const std::string* FontChain::bytesOf(const std::string& file) {
  if (auto it = files_.find(file); it != files_.end()) return &it->second;
  const std::string path = (std::filesystem::path(dir_) / file).string();
  FileBytes read = FileBytes::read(path, kMaxFontBytes);
  if (!read) {
    if (reported_.insert(file).second) log::error("font \"" + path + "\" could not be read: " + read.error);
    return nullptr;
  }
  return &files_.emplace(file, std::move(*read.bytes)).first->second;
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
  auto key = std::make_pair(chosen, ttfStyle);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    OpenFont& open = it->second;
    open.idleFrames = 0;
    // Setting a size empties the font's glyph cache, so it is set only when it changes.
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0) {
        log::error("font \"" + chosen + "\" could not be set to " + std::to_string(pixelSize) +
                   " pixels: " + TTF_GetError());
        return nullptr;
      }
      open.pixelSize = pixelSize;
    }
    return open.font;
  }
  const std::string* bytes = bytesOf(chosen);
  if (!bytes) return nullptr;
  SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
  if (!font) {
    if (reported_.insert(chosen).second)
      log::error("font \"" + (std::filesystem::path(dir_) / chosen).string() +
                 "\" could not be opened: " + TTF_GetError());
    // No font of the file may be open, and then nothing reads its bytes.
    if (std::none_of(fonts_.begin(), fonts_.end(), [&](auto& f) { return f.first.first == chosen; }))
      files_.erase(chosen);
    return nullptr;
  }
  TTF_SetFontStyle(font, ttfStyle);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Strings arrive in visual order with Arabic already in presentation forms: shape nothing, reverse
  // nothing. The common script keeps HarfBuzz from running its Arabic shaper on them.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, "Zyyy");
  fonts_[key] = {font, pixelSize, 0};
  return font;
}

void FontChain::endFrame() {
  bool closed = false;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (++it->second.idleFrames > kCloseAfterFrames) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
      closed = true;
    } else {
      ++it;
    }
  }
  if (!closed) return;
  // A file none of whose fonts is open any more is read again when one is.
  std::set<std::string> inUse;
  for (auto& [key, open] : fonts_) inUse.insert(key.first);
  std::erase_if(files_, [&](auto& file) { return !inUse.contains(file.first); });
}

std::vector<TTF_Font*> FontChain::fontsFor(const std::string& ownFont, int pixelSize, FontStyle style,
                                           std::optional<std::string_view> text) {
  std::vector<TTF_Font*> chain;
  if (!ttfReady_ || pixelSize <= 0) return chain;
  // The code points none of the fonts so far has; once there are none, the rest of the chain is not needed.
  std::u32string missing;
  if (text)
    for (size_t i = 0; i < text->size();) missing.push_back(utf8::next(*text, i));
  const auto add = [&](TTF_Font* font) {
    chain.push_back(font);
    std::erase_if(missing, [font](char32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
  };
  const auto complete = [&] { return text && missing.empty() && !chain.empty(); };
  if (!ownFont.empty()) {
    if (!exists(ownFont)) {
      if (reported_.insert(ownFont).second)
        log::error("font \"" + ownFont + "\" is not in " + dir_ + "; the label uses the default fonts");
    } else if (TTF_Font* f = open(ownFont, pixelSize, style)) {
      add(f);
    }
  }
  for (const char* file : {kArabicFont, kLatinFont}) {
    if (complete()) break;
    if (TTF_Font* f = open(file, pixelSize, style)) add(f);
  }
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
