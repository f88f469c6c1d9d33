// OffscreenTarget: a W x H RGBA picture with a software SDL_Renderer drawing into it, for headless runs,
// screenshot tests and benchmarks. It needs no display and no SDL video subsystem.
// saveScreenshot reads back what any SDL_Renderer (a window's too) has drawn and writes it as PNG.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class OffscreenTarget {
 public:
  // A failed target (bad size, no memory) logs why and has a null renderer.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The drawn pixels as PNG; false (and a logged line) when writing fails.
  bool savePng(const std::string& path) const;
  // width * height RGBA pixels, top row first; empty for a failed target.
  std::vector<std::uint8_t> rgba() const;

 private:
  int width_ = 0;
  int height_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Reads the renderer's whole output back and writes it as PNG; false (and a logged line) on failure.
// For a window, call it after drawing and before SDL_RenderPresent (the back buffer is undefined after).
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path);

}  // namespace engine
