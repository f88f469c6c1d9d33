// Every scattered-letters step the game ships is opened through the launcher and played to the win by the
// solver, tracing each word with the pointer on a fresh install where it is the frontier step.
#include <gtest/gtest.h>

#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

using ShippedScatteredLevels = ScatteredFixture;

TEST_F(ShippedScatteredLevels, EachOneIsWonByTracingItsWords) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  int levels = 0;
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 2) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++levels;
    store().setInt("step", step);
    ASSERT_TRUE(launch(step));
    ASSERT_TRUE(Manger2::myTexture) << "every level has its picture";
    // The tutorial's first touch ends it; the solver's first trace is that touch.
    const int coins = wallet().coins;
    const ScatteredSolve solve = solveScattered(*world);
    EXPECT_EQ(solve.failure, "");
    EXPECT_EQ(solve.traces, static_cast<int>(Manger2::web.qus.size()));
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    EXPECT_LE(wallet().coins, coins + 29);
    if (step == frame().total_step_count) {
      // The map's last step ends the game in the end scene, not on the won panel.
      world->advanceFrames(2);
      EXPECT_EQ(world->activeSceneName(), "finsh");
      continue;
    }
    EXPECT_TRUE(frame().won_panel->activeSelf());
    frame().won_panel->setActive(false);
    if (frame().panel_Review) frame().panel_Review->setActive(false);
  }
  EXPECT_GE(levels, 12);
}

}  // namespace
