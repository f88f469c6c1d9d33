// TextCache: one texture per distinct label (text, font, size, style, wrap width, fit box, spacing,
// alignment), rasterised on first use and reused while it keeps being drawn. Textures are white; the
// draw call colours them. Entries not drawn for evictAfterFrames frames are released.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/TextRasteriser.h"

namespace engine {

class FontChain;

class TextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
    int width = 0, height = 0;
    int pixelSize = 0;
    std::uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, FontChain& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's texture, rasterised now when it is not cached. Null when there is nothing to draw.
  const Entry* get(const TextRequest& request);
  // Closes a frame: entries unused for evictAfterFrames frames go; on a new screen's first frame, every
  // entry that frame did not draw.
  void endFrame(bool newScreen = false);

  // TTF render calls and texture uploads since resetCounters.
  int renderCalls() const { return renderCalls_; }
  int uploads() const { return uploads_; }
  void resetCounters() { renderCalls_ = uploads_ = 0; }
  size_t size() const { return entries_.size(); }

  int evictAfterFrames = 120;

 private:
  SDL_Renderer* renderer_;
  TextRasteriser rasteriser_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t frame_ = 0;
  int renderCalls_ = 0;
  int uploads_ = 0;
};

}  // namespace engine
