#include "engine/render/SliceCache.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// FNV-1a over the ints that decide what the put-together texture holds.
struct Fingerprint {
  std::uint64_t value = 0xcbf29ce484222325ULL;
  void add(std::int64_t v) {
    for (int i = 0; i < 8; ++i) {
      value ^= std::uint64_t(v >> (8 * i)) & 0xff;
      value *= 0x100000001b3ULL;
    }
  }
  void add(const SDL_Rect& r) {
    add(r.x);
    add(r.y);
    add(r.w);
    add(r.h);
  }
};

SDL_Rect boxOf(const std::vector<SlicePiece>& pieces) {
  SDL_Rect box = pieces.front().target;
  for (const SlicePiece& piece : pieces) SDL_UnionRect(&box, &piece.target, &box);
  return box;
}

// The put-together texture's side for a box side: the next power of two. SDL keeps a framebuffer for
// every size of render target it has drawn into, and the driver keeps the last texture drawn there alive
// through it, so each new size would hold on to a dead texture for the rest of the run: a panel that
// pulses, or one of each screen's sizes, added up to megabytes. Sizes in powers of two are few, and a later
// texture of the same size takes the place of the dead one.
int textureSide(int side) {
  int size = 16;
  while (size < side) size *= 2;
  return size;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool samePieces(const std::vector<SlicePiece>& kept, const std::vector<SlicePiece>& pieces,
                const SDL_Rect& box) {
  if (kept.size() != pieces.size()) return false;
  for (size_t i = 0; i < kept.size(); ++i) {
    SDL_Rect moved = pieces[i].target;
    moved.x -= box.x;
    moved.y -= box.y;
    if (!sameRect(kept[i].source, pieces[i].source) || !sameRect(kept[i].target, moved)) return false;
  }
  return true;
}

}  // namespace

SliceCache::~SliceCache() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

bool SliceCache::draw(const std::shared_ptr<const Texture>& owner, SDL_Texture* source,
                      const std::vector<SlicePiece>& pieces, Color tint) {
  if (pieces.empty()) return false;
  const SDL_Rect box = boxOf(pieces);
  const SDL_Color t = toSdlColor(tint);
  // The look: the picture, the colour, and where each piece lands relative to the box's corner.
  Fingerprint f;
  f.add(reinterpret_cast<std::intptr_t>(owner.get()));
  f.add(t.r << 16 | t.g << 8 | t.b);
  for (const SlicePiece& piece : pieces) {
    f.add(piece.source);
    f.add({piece.target.x - box.x, piece.target.y - box.y, piece.target.w, piece.target.h});
  }
  Entry* found = nullptr;
  for (auto [it, end] = entries_.equal_range(f.value); it != end; ++it) {
    Entry& e = it->second;
    if (e.owner.lock() == owner && e.tint.r == t.r && e.tint.g == t.g && e.tint.b == t.b &&
        samePieces(e.pieces, pieces, box)) {
      found = &e;
      break;
    }
  }
  if (!found) {
    seenNow_.push_back(f.value);
    if (std::find(seenBefore_.begin(), seenBefore_.end(), f.value) == seenBefore_.end()) return false;
    forgetStaleSizes(owner, t);
    SDL_Texture* texture = paint(source, pieces, box, t);
    if (!texture) return false;
    Entry e{owner, t, pieces, texture, 0};
    for (SlicePiece& piece : e.pieces) {
      piece.target.x -= box.x;
      piece.target.y -= box.y;
    }
    found = &entries_.emplace(f.value, std::move(e))->second;
  }
  found->idleFrames = -1;
  SDL_SetTextureAlphaMod(found->texture, t.a);
  const SDL_Rect corner{0, 0, box.w, box.h};
  SDL_RenderCopy(renderer_, found->texture, &corner, &box);
  return true;
}

void SliceCache::forgetStaleSizes(const std::shared_ptr<const Texture>& owner, SDL_Color tint) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const Entry& e = it->second;
    // Drawn in this frame or the one before: another panel of the same picture and colour.
    const bool shown = e.idleFrames < 1;
    if (!shown && e.tint.r == tint.r && e.tint.g == tint.g && e.tint.b == tint.b && e.owner.lock() == owner) {
      SDL_DestroyTexture(e.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SliceCache::paint(SDL_Texture* source, const std::vector<SlicePiece>& pieces,
                               const SDL_Rect& box, SDL_Color tint) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, copyFriendlyFormat(renderer_), SDL_TEXTUREACCESS_TARGET,
                                           textureSide(box.w), textureSide(box.h));
  if (!texture) {
    log::error(std::string("a sliced image could not be put together, so it is drawn in pieces: ") +
               SDL_GetError());
    return nullptr;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The pieces do not overlap: each is copied as it is, tinted, its transparency kept for the blend.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &mode);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(source, 255);
  for (const SlicePiece& piece : pieces) {
    const SDL_Rect target{piece.target.x - box.x, piece.target.y - box.y, piece.target.w, piece.target.h};
    SDL_RenderCopy(renderer_, source, &piece.source, &target);
  }
  SDL_SetTextureBlendMode(source, mode);
  SDL_SetRenderTarget(renderer_, screen);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void SliceCache::endFrame(bool newScreen) {
  seenBefore_.swap(seenNow_);
  seenNow_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (++it->second.idleFrames > (newScreen ? 0 : kEvictAfterFrames) || it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
