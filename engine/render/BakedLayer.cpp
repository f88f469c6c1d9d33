/*
 * Keeps a painted rectangle as a grid of square textures, so that unchanged content is copied to
 * the screen instead of painted again. draw, paintAhead, paintMissing and lacksMoreThanARow first
 * call span, which turns the visible part into a range of rows and columns and drops all tiles
 * when the look or the size has changed. draw paints what is missing and copies it, while
 * paintAhead and paintMissing paint at most one tile a call, which lets the cost be spread out.
 * endFrame ages the tiles and frees those left undrawn too long, so it belongs after a frame's
 * drawing.
 */
#include "engine/render/BakedLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// The textures belong to renderer_, which must still exist here.
BakedLayer::~BakedLayer() {
  releaseAll();
}

void BakedLayer::releaseAll() {
  for (auto& [at, tile] : tiles_) SDL_DestroyTexture(tile.texture);
  tiles_.clear();
}

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: with b = 256, -1 gives
// -1, -256 gives -1 and -257 gives -2.
int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

BakedLayer::Span BakedLayer::span(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible) {
  Span s;
  s.left = static_cast<int>(std::lround(pixels.x));
  s.top = static_cast<int>(std::lround(pixels.y));
  s.width = static_cast<int>(std::lround(pixels.w));
  s.height = static_cast<int>(std::lround(pixels.h));
  if (s.width <= 0 || s.height <= 0) return s;
  // The visible part of the rectangle, in its own pixels (origin at its top-left corner).
  const int x0 = std::max(visible.x, s.left) - s.left, y0 = std::max(visible.y, s.top) - s.top;
  const int x1 = std::min(visible.x + visible.w, s.left + s.width) - s.left;
  const int y1 = std::min(visible.y + visible.h, s.top + s.height) - s.top;
  // Returns before the look is compared, so a layer that is out of sight keeps its tiles.
  if (x1 <= x0 || y1 <= y0) return s;
  // Position is not compared: a rectangle that only moves keeps its tiles.
  if (look_ != look || s.width != width_ || s.height != height_) {
    releaseAll();
    look_ = look;
    width_ = s.width;
    height_ = s.height;
    // The grid starts at the corner first seen, so that the first frame paints little beyond the screen.
    gridX_ = x0;
    gridY_ = y0;
  }
  // Rows above the grid's start are negative. Were kTileSize 256, with gridY_ 100 and rows 50 up
  // to but not including 700 in sight, the range would be floorDiv(-50) = -1 to floorDiv(599) = 2.
  s.firstRow = floorDiv(y0 - gridY_, kTileSize);
  s.lastRow = floorDiv(y1 - 1 - gridY_, kTileSize);
  s.firstColumn = floorDiv(x0 - gridX_, kTileSize);
  s.lastColumn = floorDiv(x1 - 1 - gridX_, kTileSize);
  return s;
}

bool BakedLayer::draw(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint) {
  const Span s = span(look, pixels, visible);
  bool drew = false;
  for (int row = s.firstRow; row <= s.lastRow; ++row)
    for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
      // The tile's place in the rectangle, cut to it: the rest holds no paint.
      const int tx = gridX_ + column * kTileSize, ty = gridY_ + row * kTileSize;
      // Skips the part of the tile before the rectangle's edge: with tx = -156 and a tile of 256,
      // sx is 156 and w is 100.
      const int sx = std::max(0, -tx), sy = std::max(0, -ty);
      const int w = std::min(tx + kTileSize, s.width) - (tx + sx);
      const int h = std::min(ty + kTileSize, s.height) - (ty + sy);
      if (w <= 0 || h <= 0) continue;
      Tile& tile = tiles_[{column, row}];
      if (!tile.texture) tile.texture = paintTile(tx, ty, paint);
      if (!tile.texture) {
        tiles_.erase({column, row});
        continue;
      }
      // endFrame adds one, so a tile drawn in this frame ends it at 0.
      tile.idleFrames = -1;  // drawn this frame
      const SDL_Rect source{sx, sy, w, h};
      const SDL_Rect target{s.left + tx + sx, s.top + ty + sy, w, h};
      SDL_RenderCopy(renderer_, tile.texture, &source, &target);
      drew = true;
    }
  return drew;
}

bool BakedLayer::paintAhead(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible,
                            const Painter& paint) {
  const Span s = span(look, pixels, visible);
  // A few screens' worth is kept at most: past that, the kept tiles of other places go back to being
  // released when they go undrawn.
  const int screenTiles = (s.lastRow - s.firstRow + 1) * (s.lastColumn - s.firstColumn + 1);
  // Only the mark is taken away here; endFrame frees the tiles. Were kKeptScreens 3 and 12 tiles
  // in range, this would start at 37 kept tiles.
  if (keptTiles() > kKeptScreens * screenTiles)
    for (auto& [at, tile] : tiles_)
      if (at.second < s.firstRow || at.second > s.lastRow || at.first < s.firstColumn ||
          at.first > s.lastColumn)
        tile.kept = false;
  return paintFirstMissing(s, paint, true);
}

bool BakedLayer::paintMissing(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible,
                              const Painter& paint) {
  return paintFirstMissing(span(look, pixels, visible), paint, false);
}

bool BakedLayer::lacksMoreThanARow(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible) {
  const Span s = span(look, pixels, visible);
  int missing = 0;
  for (int row = s.firstRow; row <= s.lastRow; ++row)
    for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
      if (!inside(s, column, row)) continue;
      // find adds no entry, as operator[] would, so counting leaves the map as it was.
      const auto it = tiles_.find({column, row});
      if (it == tiles_.end() || !it->second.texture) ++missing;
    }
  // With 4 columns in range, 4 missing tiles give false and 5 give true.
  return missing > s.lastColumn - s.firstColumn + 1;
}

bool BakedLayer::inside(const Span& s, int column, int row) const {
  const int tx = gridX_ + column * kTileSize, ty = gridY_ + row * kTileSize;
  return std::min(tx + kTileSize, s.width) > std::max(tx, 0) &&
         std::min(ty + kTileSize, s.height) > std::max(ty, 0);
}

// Returns true when it painted a tile, false when none was missing or the painting failed. With
// keep, it also marks the finished tiles it passes, but none after the one it paints.
bool BakedLayer::paintFirstMissing(const Span& s, const Painter& paint, bool keep) {
  for (int row = s.firstRow; row <= s.lastRow; ++row)
    for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
      if (!inside(s, column, row)) continue;
      Tile& tile = tiles_[{column, row}];
      if (keep) tile.kept = true;
      if (tile.texture) continue;
      tile.texture = paintTile(gridX_ + column * kTileSize, gridY_ + row * kTileSize, paint);
      if (!tile.texture) {
        tiles_.erase({column, row});
        return false;
      }
      return true;
    }
  return false;
}

int BakedLayer::keptTiles() const {
  int kept = 0;
  for (const auto& [at, tile] : tiles_) kept += tile.kept ? 1 : 0;
  return kept;
}

SDL_Texture* BakedLayer::paintTile(int x, int y, const Painter& paint) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTileSize, kTileSize);
  if (!texture) {
    log::error(std::string("a baked tile could not be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // A new texture's content is undefined, so it is cleared to transparent before painting.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The offset brings the rectangle's pixel (x, y) to the tile's corner: for a tile at (512, 256)
  // the painter gets (-512, -256).
  paint({-x, -y});
  SDL_SetRenderTarget(renderer_, screen);
  // The copy in draw replaces the pixels below it, without blending.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  ++painted_;
  return texture;
}

void BakedLayer::endFrame() {
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    // The count goes up for kept tiles too, so one that loses its mark after a long time undrawn
    // is freed at the next call. With a limit of 60, an unkept tile goes in its 61st undrawn
    // frame.
    if (++it->second.idleFrames > kEvictAfterFrames && !it->second.kept) {
      SDL_DestroyTexture(it->second.texture);
      it = tiles_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
