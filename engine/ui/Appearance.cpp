#include "engine/ui/Appearance.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// Colours are written as fractions in code and as bytes in settings files: equal to the byte.
bool sameColour(Color a, Color b) {
  constexpr float kByte = 0.5f / 255;
  return std::fabs(a.r - b.r) <= kByte && std::fabs(a.g - b.g) <= kByte && std::fabs(a.b - b.b) <= kByte;
}

}  // namespace

void Appearance::setTextScale(float scale) {
  textScale_ = std::max(1.0f, scale);
}

std::optional<Color> Appearance::swapped(Color color) const {
  for (const auto& [from, to] : swaps_)
    if (sameColour(color, from)) return Color{to.r, to.g, to.b, color.a * to.a};
  return std::nullopt;
}

Color Appearance::shown(Color color) const {
  if (!highContrast_) return color;
  return swapped(color).value_or(color);
}

Color Appearance::shownText(Color color) const {
  if (!highContrast_) return color;
  if (auto swap = swapped(color)) return *swap;
  const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  const Color ink = luminance < 0.5f ? darkInk_ : lightInk_;
  return {ink.r, ink.g, ink.b, color.a};
}

}  // namespace engine
