#include "engine/render/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Start, two inner edges and end of one axis, the borders shrunk in proportion when they overlap.
std::array<int, 4> edges(float start, float length, float first, float second) {
  first = std::max(0.0f, first);
  second = std::max(0.0f, second);
  if (first + second > length && first + second > 0) {
    const float f = length / (first + second);
    first *= f;
    second *= f;
  }
  return {static_cast<int>(std::lround(start)), static_cast<int>(std::lround(start + first)),
          static_cast<int>(std::lround(start + length - second)),
          static_cast<int>(std::lround(start + length))};
}

}  // namespace

std::vector<SlicePiece> nineSlice(const Rect& source, const SpriteBorder& border, const Rect& target,
                                  Vec2 borderScale) {
  // Texture rows run top down, so the top border starts the vertical axis.
  const auto sx = edges(source.x, source.w, border.left, border.right);
  const auto sy = edges(source.y, source.h, border.top, border.bottom);
  const auto tx = edges(target.x, target.w, border.left * borderScale.x, border.right * borderScale.x);
  const auto ty = edges(target.y, target.h, border.top * borderScale.y, border.bottom * borderScale.y);
  std::vector<SlicePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SlicePiece p{{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                   {tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]}};
      if (p.source.w > 0 && p.source.h > 0 && p.target.w > 0 && p.target.h > 0) pieces.push_back(p);
    }
  }
  return pieces;
}

}  // namespace engine
