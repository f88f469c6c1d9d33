/*
 * Draws a vertical three-colour gradient by stretching a cached one-pixel-wide texture over the
 * target. draw() snaps the rectangle, finds or makes the entry for its colours and height, and
 * marks it as used; endFrame() then ages the entries and destroys the stale ones, so it belongs
 * after a frame's drawing. The tint stays out of the key, so a fade reuses one texture.
 */
#include "engine/render/GradientCache.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Uint32 packed(SDL_Color c) {
  return Uint32(c.r) << 24 | Uint32(c.g) << 16 | Uint32(c.b) << 8 | c.a;
}

}  // namespace

// SDL destroys a renderer's textures along with it, so the cache has to go before its renderer
// does.
GradientCache::~GradientCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

GradientCache::Entry* GradientCache::entry(const Key& key, Color top, Color middle, Color bottom,
                                           int height) {
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  const Uint32 format = copyFriendlyFormat(renderer_);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, 1, height);
  SDL_PixelFormat* layout = texture ? SDL_AllocFormat(format) : nullptr;
  if (!layout) {
    log::error(std::string("a background gradient could not be made, so it is drawn in strips: ") +
               SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Each row takes the colour at its centre.
  std::vector<Uint32> rows(static_cast<size_t>(height));
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    // With a height of 4 the rows sample at 0.125, 0.375, 0.625 and 0.875.
    const SDL_Color c = toSdlColor(gradientAt(top, middle, bottom, (float(y) + 0.5f) / float(height)));
    opaque &= c.a == 255;
    rows[size_t(y)] = SDL_MapRGBA(layout, c.r, c.g, c.b, c.a);
  }
  SDL_FreeFormat(layout);
  SDL_UpdateTexture(texture, nullptr, rows.data(), sizeof(Uint32));
  return &(entries_[key] = Entry{texture, opaque, 0});
}

bool GradientCache::draw(const Rect& pixels, Color top, Color middle, Color bottom, Color tint) {
  const SDL_Rect target = snapToPixels(pixels);
  // Nothing to cover counts as drawn, so the caller does not fall back to strips.
  if (target.w <= 0 || target.h <= 0) return true;
  if (target.h > kMaxHeight) return false;
  const Key key{packed(toSdlColor(top)), packed(toSdlColor(middle)), packed(toSdlColor(bottom)), target.h};
  Entry* e = entry(key, top, middle, bottom, target.h);
  if (!e) return false;
  // endFrame() adds one before comparing, so an entry drawn this frame reaches 0 and survives even
  // a new screen's limit of 0, while an undrawn one reaches at least 1 and goes.
  e->idleFrames = -1;
  const SDL_Color t = toSdlColor(tint);
  if (t.a == 0) return true;
  SDL_SetTextureColorMod(e->texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(e->texture, t.a);
  // An opaque gradient is copied, not blended: the same pixels, without the blending's arithmetic.
  SDL_SetTextureBlendMode(e->texture, e->opaque && t.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, e->texture, nullptr, &target);
  return true;
}

void GradientCache::endFrame(bool newScreen) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (++it->second.idleFrames > (newScreen ? 0 : kEvictAfterFrames)) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
