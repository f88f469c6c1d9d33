// Every four-pictures step the game ships is opened through the launcher and played to the win by the
// solver, on a fresh install where it is the frontier step; each can be solved without a hint.
#include <gtest/gtest.h>

#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "tests/game/four_pictures/FourPicturesFixture.h"
#include "tests/game/four_pictures/FourPicturesSolver.h"

namespace {

using ShippedFourPicturesLevels = FourPicturesFixture;

TEST_F(ShippedFourPicturesLevels, EachOneIsWonByTappingItsAnswer) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  int levels = 0;
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 4) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++levels;
    store().setInt("step", step);
    ASSERT_TRUE(launch(step));
    EXPECT_EQ(hintFreeFault(Manger4::w), "");
    for (size_t k = 0; k < 4; ++k) EXPECT_NE(Manger4::myTexture[k], nullptr) << "picture " << k + 1;
    EXPECT_GE(Manger4::w.ans.size(), 2u);
    EXPECT_LE(Manger4::w.ans.size(), 8u);
    const int coins = wallet().coins;
    const FourPicturesSolve solve = solveFourPictures(world);
    EXPECT_EQ(solve.failure, "");
    EXPECT_EQ(solve.buttonPresses, static_cast<int>(Manger4::w.ans.size()));
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    EXPECT_LE(wallet().coins, coins + 29);
    frame().won_panel->setActive(false);
    frame().panel_Review->setActive(false);
  }
  // Every step the content plan gives the kind has its level.
  EXPECT_GE(levels, 60);
  // The tutorial step of the settings is one of them.
  EXPECT_EQ(records.steps.at(static_cast<size_t>(frame().LearnGame4) - 1).type, 4);
}

}  // namespace
