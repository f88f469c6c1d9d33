#include "engine/render/BakedLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

BakedLayer::~BakedLayer() {
  releaseAll();
}

void BakedLayer::releaseAll() {
  for (auto& [at, tile] : tiles_) SDL_DestroyTexture(tile.texture);
  tiles_.clear();
}

bool BakedLayer::draw(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint) {
  const int left = static_cast<int>(std::lround(pixels.x)), top = static_cast<int>(std::lround(pixels.y));
  const int width = static_cast<int>(std::lround(pixels.w)), height = static_cast<int>(std::lround(pixels.h));
  if (width <= 0 || height <= 0) return false;
  if (look_ != look || width != width_ || height != height_) {
    releaseAll();
    look_ = look;
    width_ = width;
    height_ = height;
  }
  // The tiles under the visible part of the rectangle.
  const int x0 = std::max(visible.x, left), y0 = std::max(visible.y, top);
  const int x1 = std::min(visible.x + visible.w, left + width), y1 = std::min(visible.y + visible.h, top + height);
  if (x1 <= x0 || y1 <= y0) return false;
  bool drew = false;
  for (int row = (y0 - top) / kTileSize; row <= (y1 - 1 - top) / kTileSize; ++row)
    for (int column = (x0 - left) / kTileSize; column <= (x1 - 1 - left) / kTileSize; ++column) {
      Tile& tile = tiles_[{column, row}];
      if (!tile.texture) tile.texture = paintTile(column, row, paint);
      if (!tile.texture) {
        tiles_.erase({column, row});
        continue;
      }
      tile.idleFrames = -1;  // drawn this frame
      // The part of the tile inside the rectangle: the rest holds no paint.
      const int w = std::min(kTileSize, width - column * kTileSize);
      const int h = std::min(kTileSize, height - row * kTileSize);
      const SDL_Rect source{0, 0, w, h};
      const SDL_Rect target{left + column * kTileSize, top + row * kTileSize, w, h};
      SDL_RenderCopy(renderer_, tile.texture, &source, &target);
      drew = true;
    }
  return drew;
}

SDL_Texture* BakedLayer::paintTile(int column, int row, const Painter& paint) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           kTileSize, kTileSize);
  if (!texture) {
    log::error(std::string("a baked tile could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  paint({-column * kTileSize, -row * kTileSize});
  SDL_SetRenderTarget(renderer_, screen);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  ++painted_;
  return texture;
}

void BakedLayer::endFrame() {
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (++it->second.idleFrames > kEvictAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = tiles_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
