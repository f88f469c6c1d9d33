/*
 * Converts engine colours and rectangles to SDL's whole numbers and fills plain or three-colour
 * rectangles, upright or turned. Upright fills lie on whole pixels; turned ones go through Turn
 * and are drawn as triangles. Both fills set the renderer's blend mode and leave it set.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// Values outside 0 to 1 are clamped before scaling; 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

struct Turn {
  float cosine = 1, sine = 0;
  Vec2 pivot;
  // At 90 degrees the cosine is 0 and the sine 1, so a point 10 to the right of the pivot lands 10
  // below it.
  SDL_FPoint apply(float x, float y) const {
    const float dx = x - pivot.x, dy = y - pivot.y;
    // Screen y points down, so this matrix turns clockwise as seen.
    return {pivot.x + dx * cosine - dy * sine, pivot.y + dx * sine + dy * cosine};
  }
};

Turn turnOf(float degrees, Vec2 pivot) {
  const float rad = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(rad), std::sin(rad), pivot};
}

// Flat at both ends, so the two halves of a gradient meet in the middle without a crease.
float smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

// Each half is stretched to 0 to 1 before easing: t = 0.25 becomes 0.5, midway between top and
// middle.
Color gradientAt(Color top, Color middle, Color bottom, float t) {
  return t <= 0.5f ? mix(top, middle, smooth(t * 2)) : mix(middle, bottom, smooth(t * 2 - 1));
}

// Rounds the edges and not the size, so neighbours share an edge: 0.4 with width 10.2 ends at 11,
// where a rectangle starting at 10.6 begins. The width may therefore differ by a pixel from place
// to place.
SDL_Rect snapToPixels(const Rect& p) {
  const int x0 = static_cast<int>(std::lround(p.x)), y0 = static_cast<int>(std::lround(p.y));
  const int x1 = static_cast<int>(std::lround(p.x + p.w)), y1 = static_cast<int>(std::lround(p.y + p.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Color toSdlColor(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void fillQuad(SDL_Renderer* renderer, const Rect& pixels, Color color, float clockwiseDegrees, Vec2 pivot) {
  const SDL_Color c = toSdlColor(color);
  if (c.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (clockwiseDegrees == 0) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect r = snapToPixels(pixels);
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
    return;
  }
  const Turn turn = turnOf(clockwiseDegrees, pivot);
  const float x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.w, y1 = pixels.y + pixels.h;
  const SDL_Vertex v[4] = {{turn.apply(x0, y0), c, {0, 0}},
                           {turn.apply(x1, y0), c, {0, 0}},
                           {turn.apply(x1, y1), c, {0, 0}},
                           {turn.apply(x0, y1), c, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

void fillGradient(SDL_Renderer* renderer, const Rect& pixels, Color top, Color middle, Color bottom,
                  float clockwiseDegrees, Vec2 pivot) {
  // Linear strips between eased stops: enough of them that the steps fall below one 8-bit level.
  constexpr int kStripsPerHalf = 24;
  // 48 strips need 49 edges.
  constexpr int kRows = 2 * kStripsPerHalf + 1;
  const Turn turn = turnOf(clockwiseDegrees, pivot);
  std::vector<SDL_Vertex> v;
  v.reserve(kRows * 2);
  const SDL_Rect snapped = snapToPixels(pixels);
  // Also guards the division by the height below.
  if (snapped.w <= 0 || snapped.h <= 0) return;
  for (int row = 0; row < kRows; ++row) {
    // Strip edges on whole pixel rows: SDL's software path draws single-coloured strips as rectangles,
    // and a fractional edge there leaves a one-row gap.
    const float y = std::round(snapped.y + snapped.h * float(row) / float(kRows - 1));
    // Taken from the rounded row, so the colour belongs to where the edge really lies.
    const float t = (y - snapped.y) / float(snapped.h);
    const SDL_Color sc = toSdlColor(gradientAt(top, middle, bottom, t));
    v.push_back({turn.apply(float(snapped.x), y), sc, {0, 0}});
    v.push_back({turn.apply(float(snapped.x + snapped.w), y), sc, {0, 0}});
  }
  std::vector<int> indices;
  indices.reserve((kRows - 1) * 6);
  for (int row = 0; row + 1 < kRows; ++row) {
    const int a = row * 2;
    // Two triangles a strip; the first strip uses 0, 1, 3 and 0, 3, 2.
    for (int i : {a, a + 1, a + 3, a, a + 3, a + 2}) indices.push_back(i);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace engine
