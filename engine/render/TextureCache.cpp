#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::get(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return nullptr;
  auto it = entries_.find(texture.get());
  // While the caller holds the texture, a live weak reference at its address can only be this texture.
  if (it != entries_.end() && !it->second.owner.expired()) return it->second.texture;
  if (it != entries_.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  Entry entry{texture, nullptr};
  entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    texture->width(), texture->height());
  if (!entry.texture ||
      SDL_UpdateTexture(entry.texture, nullptr, texture->rgba().data(), texture->width() * 4) != 0) {
    log::error("texture \"" + texture->name() + "\" could not be uploaded: " + SDL_GetError());
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  } else {
    ++uploads_;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Pictures and sprites are stretched; linear filtering keeps their edges smooth.
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  // A failed upload stays as a null entry, so it is logged once and not retried every frame.
  entries_.emplace(texture.get(), entry);
  return entry.texture;
}

void TextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
