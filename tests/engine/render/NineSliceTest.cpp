// Nine-slice geometry: corners keep their border size, the pieces tile the target exactly, and borders
// wider than the target shrink in proportion instead of overlapping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/NineSlice.h"

using namespace engine;

namespace {

struct Case {
  const char* name;
  Rect target;
  Vec2 scale;
  int cornerW, cornerH;  // expected top-left corner size on the screen
};

TEST(NineSlice, CornersKeepTheirSizeAndPiecesTileTheTarget) {
  const Rect source{8, 4, 48, 48};
  const SpriteBorder border{15, 15, 15, 15};
  const Case cases[] = {
      {"wide", {10, 20, 360, 112}, {1, 1}, 15, 15},
      {"scaled borders", {0, 0, 300, 100}, {2, 2}, 30, 30},
      {"narrower than its borders", {0, 0, 20, 100}, {1, 1}, 10, 15},
      {"fractional edges", {0.4f, 0.6f, 99.2f, 40.3f}, {1, 1}, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = nineSlice(source, border, c.target, c.scale);
    ASSERT_FALSE(pieces.empty());
    const SlicePiece& corner = pieces.front();
    EXPECT_EQ(corner.source.x, 8);
    EXPECT_EQ(corner.source.y, 4);
    EXPECT_EQ(corner.source.w, 15);
    EXPECT_EQ(corner.target.w, c.cornerW);
    EXPECT_EQ(corner.target.h, c.cornerH);
    // The pieces cover the snapped target once: their areas add up and none sticks out.
    long area = 0;
    const int x0 = int(std::lround(c.target.x)), y0 = int(std::lround(c.target.y));
    const int x1 = int(std::lround(c.target.x + c.target.w)), y1 = int(std::lround(c.target.y + c.target.h));
    for (const auto& p : pieces) {
      area += long(p.target.w) * p.target.h;
      EXPECT_GE(p.target.x, x0);
      EXPECT_GE(p.target.y, y0);
      EXPECT_LE(p.target.x + p.target.w, x1);
      EXPECT_LE(p.target.y + p.target.h, y1);
    }
    EXPECT_EQ(area, long(x1 - x0) * (y1 - y0));
  }
}

TEST(NineSlice, AsymmetricBordersReadTopFromTheTextureTop) {
  // Texture rows run downwards: the top border is taken from the region's first rows.
  auto pieces = nineSlice({0, 0, 40, 40}, {4, 10, 6, 2}, {0, 0, 100, 100}, {1, 1});
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces[0].source.h, 2);   // top-left: the top border
  EXPECT_EQ(pieces[0].source.w, 4);   // and the left one
  EXPECT_EQ(pieces[8].source.h, 10);  // bottom-right: the bottom border
  EXPECT_EQ(pieces[8].target.y, 90);
  EXPECT_EQ(pieces[8].target.w, 6);
}

}  // namespace
