// TextRasteriser: lays a label out in lines (explicit breaks, word wrap, best fit) and rasterises it with
// SDL2_ttf into one white-on-transparent surface, each run in the font of the chain that has its glyphs.
// Colour is left to the draw call (a colour mod), so a colour change never rasterises again.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/FontChain.h"
#include "engine/ui/Text.h"

namespace engine {

// Everything that changes the pixels of a label, in pixels.
struct TextRequest {
  std::string text;
  std::string font;
  int pixelSize = 28;
  // Best fit shrinks from pixelSize down to this until the block fits fitWidth x fitHeight.
  int minPixelSize = 28;
  int fitWidth = 0, fitHeight = 0;
  FontStyle style = FontStyle::Normal;
  // 0: no wrapping.
  int wrapWidth = 0;
  float lineSpacing = 1;
  // Where each line sits in the block: 0 left, 1 centre, 2 right.
  int horizontal = 1;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class TextRasteriser {
 public:
  struct Result {
    SurfacePtr surface;   // null: nothing to draw
    int pixelSize = 0;    // the size used (smaller than asked after a best fit)
    int renderCalls = 0;  // TTF render calls made
  };

  explicit TextRasteriser(FontChain& fonts) : fonts_(fonts) {}
  Result rasterise(const TextRequest& request);

 private:
  FontChain& fonts_;
};

}  // namespace engine
