#include "engine/ui/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A WebP picture straight into RGBA by libwebp, as SDL_image would decode it but without its surface, the
// conversion of that surface and a copy of every row; false when libwebp cannot.
bool decodeWebp(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint8_t>& pixels) {
  std::uint8_t* rgba = WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
  if (!rgba) return false;
  pixels.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
  WebPFree(rgba);
  return true;
}

// The picture's pixels as RGBA; false (and one error line naming `name`) when it cannot be decoded.
bool decode(std::span<const std::uint8_t> bytes, const std::string& name, int& w, int& h,
            std::vector<std::uint8_t>& pixels) {
  if (decodeWebp(bytes, w, h, pixels)) return true;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!decoded) {
    log::error("picture \"" + name + "\" could not be decoded: " + IMG_GetError() +
               " (is it a PNG or WebP file?)");
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    log::error("picture \"" + name + "\" could not be converted to RGBA: " + SDL_GetError());
    return false;
  }
  // Row by row, leaving out each row's padding; appending copies without filling the rows first.
  pixels.clear();
  pixels.reserve(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    pixels.insert(pixels.end(), src, src + rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  w = rgba->w;
  h = rgba->h;
  SDL_FreeSurface(rgba);
  return true;
}

// A WebP picture's size from its header alone; false for any other file or a header that does not parse.
bool webpSize(std::span<const std::uint8_t> bytes, int& w, int& h) {
  return WebPGetInfo(bytes.data(), bytes.size(), &w, &h) != 0 && w > 0 && h > 0;
}

}  // namespace

std::shared_ptr<const Texture> Texture::fromEncoded(std::span<const std::uint8_t> bytes, std::string name) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  // A WebP picture is decoded when its pixels are first wanted: a scene builds many pictures it does not
  // show yet (hidden buttons, panels), and decoding them all held up its first frame.
  const bool deferred = webpSize(bytes, w, h);
  if (!deferred && !decode(bytes, name, w, h, pixels)) return nullptr;
  std::shared_ptr<Texture> texture(new Texture(w, h, std::move(pixels), std::move(name)));
  texture->encoded_.assign(bytes.begin(), bytes.end());
  return texture;
}

const std::vector<std::uint8_t>& Texture::rgba() const {
  if (rgba_.empty() && paint_) {
    rgba_ = paint_();
    if (rgba_.size() != static_cast<size_t>(width_) * height_ * 4) {
      log::error("texture \"" + name_ + "\" was painted with " + std::to_string(rgba_.size()) +
                 " bytes for " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels");
      rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    }
  }
  if (rgba_.empty() && !encoded_.empty()) {
    int w = 0, h = 0;
    // Decoded for the first time (a WebP picture) or again after releasePixels. Should it fail, the
    // picture stays clear for good (its bytes dropped), so the failure is logged once.
    if (!decode(encoded_, name_, w, h, rgba_) || w != width_ || h != height_) {
      rgba_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
      std::vector<std::uint8_t>().swap(encoded_);
    }
  }
  return rgba_;
}

void Texture::releasePixels() const {
  if (encoded_.empty() && !paint_) return;
  std::vector<std::uint8_t>().swap(rgba_);
}

std::shared_ptr<const Texture> Texture::fromRgba(int width, int height, std::vector<std::uint8_t> rgba,
                                                 std::string name) {
  // The signs are tested first, so a negative size never reaches the unsigned product; 2 x 3
  // pixels need exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    log::error("texture \"" + name + "\": " + std::to_string(rgba.size()) + " bytes do not make " +
               std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
    return nullptr;
  }
  // The constructor is private, so make_shared cannot call it.
  return std::shared_ptr<const Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<const Texture> Texture::fromPainter(int width, int height, Painter paint, std::string name) {
  if (width <= 0 || height <= 0 || !paint) {
    log::error("texture \"" + name + "\": nothing to paint " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels with");
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(width, height, {}, std::move(name)));
  texture->paint_ = std::move(paint);
  return texture;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const auto* p = &rgba()[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
