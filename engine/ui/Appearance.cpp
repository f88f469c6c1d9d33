/*
 * Maps each drawn colour to its high-contrast form at draw time. With high contrast off, colours
 * pass through unchanged. Otherwise a given face decides the ink by contrast ratio, and without
 * one the swap table is searched.
 */
#include "engine/ui/Appearance.h"

#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// Colours are written as fractions in code and as bytes in settings files: equal to the byte.
float luminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

bool sameColour(Color a, Color b) {
  // Half a byte step: 0.33 matches 84/255, but neighbouring byte values stay distinct.
  constexpr float kByte = 0.5f / 255;
  return std::fabs(a.r - b.r) <= kByte && std::fabs(a.g - b.g) <= kByte && std::fabs(a.b - b.b) <= kByte;
}

}  // namespace

void Appearance::setTextScale(float scale) {
  textScale_ = std::max(1.0f, scale);
}

std::optional<Color> Appearance::swapped(Color color) const {
  // The first matching pair wins; alpha plays no part in matching, and the two alphas multiply.
  for (const auto& [from, to] : swaps_)
    if (sameColour(color, from)) return Color{to.r, to.g, to.b, color.a * to.a};
  return std::nullopt;
}

Color Appearance::inkOn(Color face, float alpha) const {
  // Passing no face here ends the recursion after one level.
  const float shownFace = luminance(shown(face));
  // At face luminance 0.18, black gives 0.23/0.05 = 4.6 and white 1.05/0.23 = 4.57, so dark wins.
  const float onDark = (shownFace + 0.05f) / (luminance(darkInk_) + 0.05f);
  const float onLight = (luminance(lightInk_) + 0.05f) / (shownFace + 0.05f);
  const Color ink = onDark >= onLight ? darkInk_ : lightInk_;
  return {ink.r, ink.g, ink.b, alpha};
}

Color Appearance::shown(Color color, const Graphic* face) const {
  if (!highContrast_) return color;
  if (face) return inkOn(face->color, color.a);
  return swapped(color).value_or(color);
}

Color Appearance::shownText(Color color, const Graphic* face) const {
  if (!highContrast_) return color;
  if (face) return inkOn(face->color, color.a);
  if (auto swap = swapped(color)) return *swap;
  // Weighs the raw channels, without luminance()'s linearising: a 0.6 grey scores 0.6 and turns
  // light.
  const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  const Color ink = luminance < 0.5f ? darkInk_ : lightInk_;
  return {ink.r, ink.g, ink.b, color.a};
}

}  // namespace engine
