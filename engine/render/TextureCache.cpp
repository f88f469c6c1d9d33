#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

Uint32 copyFriendlyFormat(SDL_Renderer* renderer) {
  SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
  // Off-screen, the software renderer draws into our RGBA picture (OffscreenTarget).
  if (!window) return SDL_PIXELFORMAT_RGBA32;
  // A GPU renderer that takes RGBA textures uploads our pixels as they are; any other layout would only
  // have them reordered here first, a pass over every pixel of every picture (in the browser, a few
  // milliseconds of the first frame).
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return SDL_PIXELFORMAT_RGBA32;
  switch (SDL_GetWindowPixelFormat(window)) {
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888:
    case SDL_PIXELFORMAT_RGBA8888:
      return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return SDL_PIXELFORMAT_BGRA8888;
    default:
      return SDL_PIXELFORMAT_ARGB8888;
  }
}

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
  const int width = texture->width(), height = texture->height();
  entry.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
  // In the screen's own layout, so that a copy moves bytes instead of reordering every pixel's channels.
  const void* pixels = texture->rgba().data();
  std::vector<Uint8> converted;
  if (entry.texture && format_ != SDL_PIXELFORMAT_RGBA32) {
    converted.resize(texture->rgba().size());
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels, width * 4, format_, converted.data(),
                      width * 4);
    pixels = converted.data();
  }
  if (!entry.texture || SDL_UpdateTexture(entry.texture, nullptr, pixels, width * 4) != 0) {
    log::error("texture \"" + texture->name() + "\" could not be uploaded: " + SDL_GetError());
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  } else {
    ++uploads_;
    // The renderer's copy is the one drawn from now on.
    texture->releasePixels();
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
