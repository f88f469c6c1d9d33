/*
 * Makes an RGBA surface with a software renderer drawing into it, and turns drawn pixels into PNG
 * files or a byte array. savePng and rgba read the target's own surface, while saveScreenshot
 * first copies another renderer's output into a temporary one. After a failed constructor both
 * pointers are null and the size is 0 x 0.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool writePng(SDL_Surface* surface, const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    log::error("screenshot \"" + path + "\" could not be written: " + IMG_GetError() +
               " (does the folder exist and is it writable?)");
    return false;
  }
  return true;
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface_ = width > 0 && height > 0
                 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                 : nullptr;
  if (!surface_) {
    log::error("offscreen target of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels could not be made: " +
               (width > 0 && height > 0 ? SDL_GetError() : "the size must be positive"));
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::error(std::string("offscreen target has no software renderer: ") + SDL_GetError());
    // Surface and renderer are either both set or both null, which is why savePng and rgba test
    // the surface alone.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return;
  }
  width_ = width;
  height_ = height;
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it has to go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenTarget::savePng(const std::string& path) const {
  if (!surface_) {
    log::error("screenshot \"" + path + "\" not written: the offscreen target failed to start");
    return false;
  }
  return writePng(surface_, path);
}

std::vector<std::uint8_t> OffscreenTarget::rgba() const {
  std::vector<std::uint8_t> out;
  if (!surface_) return out;
  // Four bytes a pixel: 640 x 360 gives 921600. The cast comes first so that the product is
  // computed in size_t, not int.
  out.resize(static_cast<size_t>(width_) * height_ * 4);
  SDL_LockSurface(surface_);
  // Rows are copied one at a time because the surface's pitch may be larger than width * 4; the
  // result has no such padding.
  for (int row = 0; row < height_; ++row) {
    const auto* src =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch;
    std::copy(src, src + width_ * 4, out.begin() + static_cast<std::ptrdiff_t>(row) * width_ * 4);
  }
  SDL_UnlockSurface(surface_);
  return out;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path) {
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    log::error("screenshot \"" + path + "\" not taken: " +
               (renderer ? std::string("the renderer has no output: ") + SDL_GetError() : "no renderer"));
    return false;
  }
  // The same format is asked for in the read-back below, so the pixels land in the surface ready
  // for writePng.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    log::error("screenshot \"" + path + "\" not taken: " + SDL_GetError());
    return false;
  }
  bool ok = false;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
    log::error("screenshot \"" + path + "\" could not be read back: " + SDL_GetError());
  else
    ok = writePng(shot, path);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
