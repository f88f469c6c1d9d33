// BakedLayer: a still object painted once into square tiles of screen pixels and copied from them
// afterwards, so a frame over a big landscape is a few texture copies instead of thousands of
// translucent pieces and a screen-high gradient. Tiles are painted when they first come into view and
// released when they have gone undrawn for a while; a change of the object's look or of its size in
// pixels paints them all again. Tiles can also be painted ahead, before the object is ever drawn (while
// the screen before it is still): those stay until the look or the size changes. The tiles are copied without
// blending: what is baked must cover its rectangle with opaque paint, and anything reaching beyond the
// rectangle is cut at its edge.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class BakedLayer {
 public:
  static constexpr int kTileSize = 256;
  // A tile not drawn for this many frames in a row is released.
  static constexpr int kEvictAfterFrames = 120;
  // Tiles painted ahead are kept for this many screens at most.
  static constexpr int kKeptScreens = 3;

  explicit BakedLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BakedLayer();
  BakedLayer(const BakedLayer&) = delete;
  BakedLayer& operator=(const BakedLayer&) = delete;

  // Paints the object into a tile: its rectangle's top-left corner at `corner`, in the tile's pixels.
  using Painter = std::function<void(SDL_Point corner)>;

  // Copies the tiles over `pixels` (the object's rectangle on the screen) that fall inside `visible`,
  // painting the missing ones first. `look` is a fingerprint of what the object shows. False when
  // nothing could be drawn (no room for a tile texture).
  bool draw(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint);
  // Paints one of the tiles that draw() would need and lacks, and keeps it: it is not released for
  // going undrawn while the layer keeps fewer than kKeptScreens screens' worth. False when none is
  // missing (or none could be made): nothing was painted.
  bool paintAhead(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint);
  // Paints one of the tiles that draw() would need and lacks, like a frame would: released again when
  // it goes undrawn. False when none is missing (or none could be made).
  bool paintMissing(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible, const Painter& paint);
  // Whether draw() would paint more than a row of tiles (a first view, a jump): then a frame had better
  // draw the object directly and leave the tiles to paintMissing() between frames.
  bool lacksMoreThanARow(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible);
  // Ends a frame: tiles that have gone undrawn too long are released.
  void endFrame();
  int tiles() const { return static_cast<int>(tiles_.size()); }
  // Tiles painted ahead, which are never released for going undrawn.
  int keptTiles() const;
  // Tiles painted since the last call.
  int takePaintedTiles() { return std::exchange(painted_, 0); }

 private:
  struct Tile {
    SDL_Texture* texture = nullptr;
    int idleFrames = 0;
    bool kept = false;
  };
  // The visible part of the rectangle's grid, in tiles, after taking on the look and size.
  struct Span {
    int left = 0, top = 0, width = 0, height = 0;
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
  };
  Span span(std::uint64_t look, const Rect& pixels, const SDL_Rect& visible);
  // Whether the tile at (column, row) of the grid holds any of the rectangle.
  bool inside(const Span& s, int column, int row) const;
  // Paints the first tile of the span that has no texture; `keep` marks the span's tiles kept.
  bool paintFirstMissing(const Span& s, const Painter& paint, bool keep);
  // The tile whose top-left corner is at (x, y) of the object's rectangle.
  SDL_Texture* paintTile(int x, int y, const Painter& paint);
  void releaseAll();

  SDL_Renderer* renderer_;
  std::optional<std::uint64_t> look_;
  int width_ = 0, height_ = 0;
  // Where the tiles' grid starts in the rectangle.
  int gridX_ = 0, gridY_ = 0;
  std::map<std::pair<int, int>, Tile> tiles_;
  int painted_ = 0;
};

}  // namespace engine
