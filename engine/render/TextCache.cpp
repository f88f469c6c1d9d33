/*
 * Turns a label request into a texture and hands the same one back while it stays in use. A lookup
 * that misses rasterises and uploads at once; hit or miss, the entry is stamped with the current
 * frame number. Closing the frame advances that number and frees entries whose stamp is too old,
 * so endFrame must run once per frame, after the drawing.
 */
#include "engine/render/TextCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string keyOf(const TextRequest& r) {
  std::string key;
  key.reserve(r.text.size() + r.font.size() + 48);
  key += r.text;
  key += '\0';
  key += r.font;
  key += '\0';
  // Spacing counts in whole thousandths: 1.25 becomes 1250, while 1 and 1.0004 share a key.
  for (int v : {r.pixelSize, r.minPixelSize, r.fitWidth, r.fitHeight, static_cast<int>(r.style), r.wrapWidth,
                r.horizontal, static_cast<int>(r.lineSpacing * 1000)}) {
    key += std::to_string(v);
    key += ',';
  }
  return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontChain& fonts) : renderer_(renderer), rasteriser_(fonts) {}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// The pointer survives later insertions, since map nodes do not move, but not the endFrame that
// evicts its entry.
const TextCache::Entry* TextCache::get(const TextRequest& request) {
  std::string key = keyOf(request);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    auto raster = rasteriser_.rasterise(request);
    renderCalls_ += raster.renderCalls;
    entry.pixelSize = raster.pixelSize;
    if (raster.surface) {
      entry.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface.get());
      if (entry.texture) {
        ++uploads_;
        entry.width = raster.surface->w;
        entry.height = raster.surface->h;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      } else {
        log::error("label \"" + request.text + "\" could not be uploaded: " + SDL_GetError());
      }
    }
    // Failures are kept too, so a broken label is not retried (and logged) every frame.
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame(bool newScreen) {
  ++frame_;
  // The frame number has already advanced, so an entry drawn in the closing frame is 1 old: a
  // limit of 1 keeps it and drops one last drawn a frame earlier, at 2.
  const auto limit = static_cast<std::uint64_t>(newScreen ? std::min(evictAfterFrames, 1) : evictAfterFrames);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > limit) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
