// The stage animation's flags are the countries' current ones: Syria's is green, white and black with three
// red stars (since December 2024), not the older red, white and black with two green stars.
#include <gtest/gtest.h>

#include "engine/app/Resources.h"
#include "engine/ui/Texture.h"

namespace {

struct Pixel {
  int r, g, b, a;
  bool red() const { return a > 200 && r > g + 60 && r > b + 60; }
  bool green() const { return a > 200 && g > r + 40 && g > b + 20; }
};

TEST(MapFlags, SyriasFlagIsTheCurrentOne) {
  engine::Resources resources;
  resources.setRoot(HURUF_SOURCE_DIR "/assets");
  const auto flag = resources.texture("map/flags/syria");
  ASSERT_NE(flag, nullptr);
  const int w = flag->width(), h = flag->height();
  auto at = [&](int x, int y) {
    const auto* p = &flag->rgba()[4 * (static_cast<size_t>(y) * w + x)];
    return Pixel{p[0], p[1], p[2], p[3]};
  };
  // Down each of three columns: the first band is green, and red shows (a star) before the black band.
  for (int x : {w / 4, w / 2, 3 * w / 4}) {
    SCOPED_TRACE(x);
    int y = 0;
    while (y < h && at(x, y).a < 200) ++y;
    ASSERT_LT(y + 12, h);
    EXPECT_TRUE(at(x, y + 12).green()) << "the top band";
    bool star = false;
    for (int dx = -12; dx <= 12 && !star; ++dx)
      for (int row = y; row < h && !star; ++row) star = at(x + dx, row).red();
    EXPECT_TRUE(star) << "a red star";
  }
  int red = 0, green = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      red += at(x, y).red();
      green += at(x, y).green();
    }
  EXPECT_GT(green, 4 * red) << "a green band and red stars, not a red band";
}

}  // namespace
