// Where a hint card stands: the spot that hides the least of what matters, the highest among equals, and
// always inside the screen.
#include <gtest/gtest.h>

#include "game/scenes/CardPlacement.h"

namespace {

using learn::KeepClear;
using learn::leastCoveringSpot;

TEST(CardPlacementTest, TheCardTakesTheSpotThatHidesLeast) {
  const engine::Rect screen{-200, -400, 400, 800};
  const engine::Vec2 card{380, 150};
  struct Case {
    const char* what;
    std::vector<KeepClear> keep;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {"nothing to keep clear: the top", {}, {0, 325}},
      {"a needed band at the top: just under it", {{{-200, 200, 400, 200}, 100}}, {0, 125}},
      // The answer in the middle, the rest of the grid above and below it: the side with less of the grid,
      // right under the answer.
      {"less of the grid below than above",
       {{{-200, -50, 400, 100}, 100}, {{-200, 50, 400, 350}, 8}, {{-200, -400, 400, 350}, 1}},
       {0, -125}},
      {"a needed row where the card would fit best: the card moves off it",
       {{{-200, -400, 400, 500}, 100}, {{-200, 250, 400, 150}, 100}},
       {0, 175}},
      // A picture at the top, a short row of word slots under it, the grid below: by area alone the slots
      // cost less to hide than the picture, but the player needs them and not the picture.
      {"over a useful picture rather than over a small needed row",
       {{{-200, 250, 400, 150}, 8}, {{-60, 200, 120, 30}, 100}, {{-200, -400, 400, 500}, 100}},
       {0, 305}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Vec2 at = leastCoveringSpot(card, screen, c.keep);
    EXPECT_NEAR(at.x, c.expected.x, 10.01f);
    // Spots are tried 4 units apart.
    EXPECT_NEAR(at.y, c.expected.y, 4.01f);
    EXPECT_GE(at.y - card.y / 2, screen.y - 0.01f);
    EXPECT_LE(at.y + card.y / 2, screen.y + screen.h + 0.01f);
  }
}

}  // namespace
