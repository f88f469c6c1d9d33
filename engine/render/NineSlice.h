// NineSlice: the nine source/target rectangle pairs of a sliced image. Corners keep the border's size
// (scaled only from texture pixels to screen pixels), edges stretch one way, the centre both ways; when
// the target is smaller than its borders they shrink in proportion. Edges are snapped to whole pixels
// once, so neighbouring pieces share them and no seam opens.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct SlicePiece {
  SDL_Rect source;  // texture pixels
  SDL_Rect target;  // screen pixels
};

// source: the sprite's region in texture pixels; target: screen pixels, origin top-left, y down;
// borderScale: screen pixels per texture pixel of border, across and down. Empty pieces are left out.
std::vector<SlicePiece> nineSlice(const Rect& source, const SpriteBorder& border, const Rect& target,
                                  Vec2 borderScale);

}  // namespace engine
