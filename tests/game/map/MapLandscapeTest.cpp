// Each part of the map shows a landscape of its own: the pictures along the road are the part's (and
// none of the other parts' own), and the frame on the screen has the part's colours.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/SpriteBatch.h"
#include "game/scenes/MapLandscape.h"
#include "tests/game/Screenshots.h"
#include "tests/game/map/MapFixture.h"

namespace {

class MapLandscapeTest : public MapFixture {
 protected:
  // The names of the pictures the shown landscape lays out ("map/..."), from its batch.
  std::set<std::string> pictures() {
    const auto& batch = *buttons().parent()->childNamed("map_art")->getComponent<engine::SpriteBatch>();
    std::set<std::string> names;
    for (const auto& piece : batch.pieces())
      if (piece.sprite && piece.sprite->name.starts_with("map/") && piece.sprite->name != "map/map_disc")
        names.insert(piece.sprite->name);
    return names;
  }
  // The frame's average colour, each channel 0..255.
  std::array<double, 3> averageColour() {
    world.advanceFrames(1);
    screens.shoot(world, "map_landscape");
    const auto rgba = screens.pixels();
    std::array<double, 3> sum{};
    for (size_t i = 0; i < rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c) sum[size_t(c)] += rgba[i + size_t(c)];
    for (double& c : sum) c /= double(rgba.size() / 4);
    return sum;
  }

  Screenshots screens;
};

TEST_F(MapLandscapeTest, EachPartShowsItsOwnLandscape) {
  enum Look { kMeadow, kDesert, kCoast };
  // A picture only one part shows, per part.
  const std::string own[] = {"map/sheep", "map/camel", "map/sailboat"};
  const struct {
    int frontier;
    Look look;
  } cases[] = {{1, kMeadow},   {100, kMeadow}, {101, kDesert}, {150, kDesert},
               {200, kDesert}, {201, kCoast},  {299, kCoast},  {300, kCoast}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frontier " + std::to_string(c.frontier));
    openMap(c.frontier);
    EXPECT_EQ(map_geometry::mapPartOf(c.frontier), int(c.look));
    const std::set<std::string> shown = pictures();
    for (int look = kMeadow; look <= kCoast; ++look)
      EXPECT_EQ(shown.count(own[look]), look == c.look ? 1u : 0u) << own[look];
    // What the screen shows: green fields, golden sand, or the coast's cool blue-grey.
    const auto [r, g, b] = averageColour();
    switch (c.look) {
      case kMeadow:
        EXPECT_GT(g, r + 20);
        EXPECT_GT(g, b + 40);
        break;
      case kDesert:
        EXPECT_GT(r, g + 10);
        EXPECT_GT(g, b + 40);
        break;
      case kCoast:
        EXPECT_GT(b, r + 5);
        EXPECT_LT(std::abs(g - b), 40);
        break;
    }
  }
}

}  // namespace
