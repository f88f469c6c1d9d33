// The reading choices as the renderer applies them: the palette swap (alpha kept, so fades still fade;
// matched to the byte a settings file writes), labels the table does not hold sent to the nearer ink, and
// nothing changed while high contrast is off.
#include <gtest/gtest.h>

#include "engine/ui/Appearance.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;

bool same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

TEST(AppearanceTest, SwapsThePaletteOnlyWhileHighContrastIsOn) {
  engine::Appearance look;
  const Color key{0.30f, 0.45f, 0.93f, 1}, strong{0.08f, 0.22f, 0.66f, 1};
  look.setContrastSwaps({{key, strong}});
  look.setTextInks({0, 0, 0.1f, 1}, Color::white());
  const Color halfFaded{key.r, key.g, key.b, 0.5f};
  EXPECT_TRUE(same(look.shown(halfFaded), halfFaded)) << "off: as given";
  EXPECT_TRUE(same(look.shownText({0.7f, 0.7f, 0.7f, 1}), {0.7f, 0.7f, 0.7f, 1}));

  look.setHighContrast(true);
  const struct {
    Color given, shown;
  } swaps[] = {
      {halfFaded, {strong.r, strong.g, strong.b, 0.5f}},
      // Written as bytes in a settings file: 77/255 for 0.30.
      {{77 / 255.0f, 115 / 255.0f, 237 / 255.0f, 1}, strong},
      // A colour the table does not hold is left alone on a picture.
      {{0.31f, 0.45f, 0.93f, 1}, {0.31f, 0.45f, 0.93f, 1}},
  };
  for (const auto& c : swaps) EXPECT_TRUE(same(look.shown(c.given), c.shown));
  // A label's colour the table does not hold goes to the nearer ink, its alpha kept.
  EXPECT_TRUE(same(look.shownText({0.42f, 0.45f, 0.56f, 0.9f}), {0, 0, 0.1f, 0.9f}));
  EXPECT_TRUE(same(look.shownText({0.9f, 0.9f, 0.6f, 1}), Color::white()));
  EXPECT_TRUE(same(look.shownText(key), strong)) << "the table first";
}

TEST(AppearanceTest, WhatIsDrawnOnAFaceTakesTheInkThatReadsOnTheFaceAsShown) {
  engine::Appearance look;
  const Color deep{0.06f, 0.46f, 0.22f, 1}, light{0.24f, 0.76f, 0.38f, 1}, ink{0, 0, 0.1f, 1};
  look.setContrastSwaps({{deep, light}});
  look.setTextInks(ink, Color::white());
  engine::Image face;
  face.color = deep;
  const Color white{1, 1, 1, 0.7f};
  EXPECT_TRUE(same(look.shownText(white, &face), white)) << "off: its own colour";
  look.setHighContrast(true);
  // The deep face drawn light: its white letters and mark go dark, alpha kept; a face the table leaves
  // deep keeps them white, and a light one turns a dark ink dark still.
  EXPECT_TRUE(same(look.shownText(white, &face), {ink.r, ink.g, ink.b, 0.7f}));
  EXPECT_TRUE(same(look.shown(white, &face), {ink.r, ink.g, ink.b, 0.7f}));
  face.color = {0.30f, 0.10f, 0.40f, 1};
  EXPECT_TRUE(same(look.shownText(ink, &face), Color::white()));
  face.color = {1.0f, 0.84f, 0.0f, 1};
  EXPECT_TRUE(same(look.shownText(Color::white(), &face), ink));
}

TEST(AppearanceTest, TheTextScaleIsNeverBelowTheLabelsOwnSize) {
  engine::Appearance look;
  look.setTextScale(0.5f);
  EXPECT_FLOAT_EQ(look.textScale(), 1);
  look.setTextScale(1.3f);
  EXPECT_FLOAT_EQ(look.textScale(), 1.3f);
}

}  // namespace
