// SliceCache: sliced images (rounded panels, tiles, cards) put together once in a texture of their size on
// the screen, tinted, and copied whole after that. Drawn piece by piece, a sliced image costs nine
// stretched, colour-modulated blends a frame; put together it costs one plain blend, which SDL's software
// renderer does fastest. A look is put together only once it shows in two frames running, so a panel
// that grows or fades in frame by frame is drawn in pieces as before; a look undrawn for a while is
// released.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/Texture.h"

namespace engine {

class SliceCache {
 public:
  static constexpr int kEvictAfterFrames = 120;

  explicit SliceCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SliceCache();
  SliceCache(const SliceCache&) = delete;
  SliceCache& operator=(const SliceCache&) = delete;

  // Draws the pieces of `source` (the SDL copy of `owner`) tinted by `tint`, from the put-together texture
  // when the look is known; false when the caller must draw the pieces itself.
  bool draw(const std::shared_ptr<const Texture>& owner, SDL_Texture* source,
            const std::vector<SlicePiece>& pieces, Color tint);
  // Closes a frame: looks undrawn for kEvictAfterFrames frames go; on a new screen's first frame, all
  // that frame did not draw.
  void endFrame(bool newScreen = false);
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    SDL_Color tint{};
    // The pieces with their targets moved to the texture's corner.
    std::vector<SlicePiece> pieces;
    SDL_Texture* texture = nullptr;
    int idleFrames = 0;
  };
  // A panel that pulses or grows stands still for two frames at its turning points, and each such size
  // would be put together and kept: a new size lets go of the sizes of its look that have stopped showing.
  void forgetStaleSizes(const std::shared_ptr<const Texture>& owner, SDL_Color tint);
  SDL_Texture* paint(SDL_Texture* source, const std::vector<SlicePiece>& pieces, const SDL_Rect& box,
                     SDL_Color tint);

  SDL_Renderer* renderer_;
  std::unordered_multimap<std::uint64_t, Entry> entries_;
  // Looks seen in the frame before and in this one, not yet put together.
  std::vector<std::uint64_t> seenBefore_, seenNow_;
};

}  // namespace engine
