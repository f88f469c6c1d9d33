// Shapes: the untextured drawing the renderer needs — whole-pixel rectangles, solid quads (rotated when
// asked) and the soft vertical three-colour gradient of backgrounds — plus colour conversion.
#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

// Screen pixels (origin top-left, y down) to whole pixels: each edge rounds on its own, so rectangles
// that touch in canvas units touch on the screen too.
SDL_Rect snapToPixels(const Rect& pixels);
SDL_Color toSdlColor(Color c);

// A solid quad, turned clockwise by degrees about pivot (screen pixels); axis-aligned quads fill exactly
// their snapped pixels. Alpha blends.
void fillQuad(SDL_Renderer* renderer, const Rect& pixels, Color color, float clockwiseDegrees = 0,
              Vec2 pivot = {});

// The colour at height t (0 at the top, 1 at the bottom) of the gradient below.
Color gradientAt(Color top, Color middle, Color bottom, float t);

// Top colour to middle to bottom, eased so the bands melt into each other with no visible crease.
void fillGradient(SDL_Renderer* renderer, const Rect& pixels, Color top, Color middle, Color bottom,
                  float clockwiseDegrees = 0, Vec2 pivot = {});

}  // namespace engine
