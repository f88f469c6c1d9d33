// TextureCache: the GPU copy of each engine Texture, made from its RGBA bytes on first use. Keyed by the
// texture's address with a weak reference beside it, so a texture that died (and an unrelated one later
// born at the same address) is noticed and never drawn from a stale copy.
#pragma once

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/ui/Texture.h"

namespace engine {

// The 32-bit format with alpha whose textures the renderer copies fastest: RGBA for a GPU renderer that
// takes it (our pictures' own layout); else the layout of the renderer's screen, which SDL's software
// renderer copies row by row (it reorders the channels of any other pixel by pixel).
Uint32 copyFriendlyFormat(SDL_Renderer* renderer);

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer)
      : renderer_(renderer), format_(copyFriendlyFormat(renderer)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The SDL texture for an engine texture, uploaded now if needed. Null for a null texture or a failed
  // upload (logged once per texture).
  SDL_Texture* get(const std::shared_ptr<const Texture>& texture);
  // Releases the copies of textures that no longer exist.
  void sweep();

  int uploads() const { return uploads_; }
  void resetCounters() { uploads_ = 0; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* texture = nullptr;
  };

  SDL_Renderer* renderer_;
  Uint32 format_;
  std::unordered_map<const Texture*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine
