// GradientCache: the three-colour gradient of backgrounds as a texture one pixel wide and as tall as the
// rectangle, made once for each set of colours and height and stretched across the rectangle after that.
// A frame copies it like any picture (a stretch of one column is a plain row fill for SDL's software
// renderer) instead of tessellating the gradient into strips and filling them again. A gradient that
// goes undrawn for a while is released.
#pragma once

#include <SDL.h>

#include <map>
#include <tuple>

#include "engine/core/Math.h"

namespace engine {

class GradientCache {
 public:
  // Taller gradients (a map's ground, drawn into baked tiles only) are left to the strips.
  static constexpr int kMaxHeight = 4096;
  // A gradient not drawn for this many frames in a row is released.
  static constexpr int kEvictAfterFrames = 120;

  explicit GradientCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GradientCache();
  GradientCache(const GradientCache&) = delete;
  GradientCache& operator=(const GradientCache&) = delete;

  // Draws top to middle to bottom over the upright rectangle (screen pixels), each colour modulated by
  // `tint` (an image's colour and its group's fade). False when it cannot (too tall, no texture): the
  // caller draws the strips instead.
  bool draw(const Rect& pixels, Color top, Color middle, Color bottom, Color tint);
  // Closes a frame: looks undrawn for kEvictAfterFrames frames go; on a new screen's first frame, all
  // that frame did not draw.
  void endFrame(bool newScreen = false);
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = true;
    int idleFrames = 0;
  };
  using Key = std::tuple<Uint32, Uint32, Uint32, int>;
  Entry* entry(const Key& key, Color top, Color middle, Color bottom, int height);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
};

}  // namespace engine
