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

namespace {

int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

bool BakedLayer::draw(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint) {
  const int left = static_cast<int>(std::lround(pixels.x)), top = static_cast<int>(std::lround(pixels.y));
  const int width = static_cast<int>(std::lround(pixels.w)), height = static_cast<int>(std::lround(pixels.h));
  if (width <= 0 || height <= 0) return false;
  // The visible part of the rectangle, in its own pixels (origin at its top-left corner).
  const int x0 = std::max(visible.x, left) - left, y0 = std::max(visible.y, top) - top;
  const int x1 = std::min(visible.x + visible.w, left + width) - left;
  const int y1 = std::min(visible.y + visible.h, top + height) - top;
  if (x1 <= x0 || y1 <= y0) return false;
  if (look_ != look || width != width_ || height != height_) {
    releaseAll();
    look_ = look;
    width_ = width;
    height_ = height;
    // The grid starts at the corner first seen, so that the first frame paints little beyond the screen.
    gridX_ = x0;
    gridY_ = y0;
  }
  bool drew = false;
  for (int row = floorDiv(y0 - gridY_, kTileSize); row <= floorDiv(y1 - 1 - gridY_, kTileSize); ++row)
    for (int column = floorDiv(x0 - gridX_, kTileSize); column <= floorDiv(x1 - 1 - gridX_, kTileSize);
         ++column) {
      // The tile's place in the rectangle, cut to it: the rest holds no paint.
      const int tx = gridX_ + column * kTileSize, ty = gridY_ + row * kTileSize;
      const int sx = std::max(0, -tx), sy = std::max(0, -ty);
      const int w = std::min(tx + kTileSize, width) - (tx + sx), h = std::min(ty + kTileSize, height) - (ty + sy);
      if (w <= 0 || h <= 0) continue;
      Tile& tile = tiles_[{column, row}];
      if (!tile.texture) tile.texture = paintTile(tx, ty, paint);
      if (!tile.texture) {
        tiles_.erase({column, row});
        continue;
      }
      tile.idleFrames = -1;  // drawn this frame
      const SDL_Rect source{sx, sy, w, h};
      const SDL_Rect target{left + tx + sx, top + ty + sy, w, h};
      SDL_RenderCopy(renderer_, tile.texture, &source, &target);
      drew = true;
    }
  return drew;
}

SDL_Texture* BakedLayer::paintTile(int x, int y, const Painter& paint) {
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
  paint({-x, -y});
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
