// Every quick-question step the game ships is opened through the launcher and played to the win by the
// solver, on a fresh install where it is the frontier step.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"
#include "tests/game/quick_question/QuickQuestionSolver.h"

namespace {

using ShippedQuickQuestionLevels = QuickQuestionFixture;

TEST_F(ShippedQuickQuestionLevels, EachOneIsWonByTaps) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  int levels = 0, singleWords = 0, pictures = 0;
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 19) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++levels;
    store().setInt("step", step);
    engine::LogCapture log;
    ASSERT_TRUE(launch(step));
    Manger19& m = controller();
    singleWords += m.MODE;
    pictures += m.TopImg->gameObject().activeSelf() ? 1 : 0;
    const int coins = wallet().coins;
    const QuickQuestionSolve solve = solveQuickQuestion(world);
    EXPECT_EQ(solve.failure, "");
    EXPECT_TRUE(frame().won_panel->activeSelf());
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    // A question and something under it: the picture, or a clue.
    EXPECT_FALSE(m.TopQus->text().empty());
    EXPECT_TRUE(m.TopImg->gameObject().activeSelf() || !m.hint->text().empty());
    EXPECT_FALSE(log.containsError("Manger19"));
    frame().won_panel->setActive(false);
  }
  EXPECT_GE(levels, 12);
  EXPECT_GT(singleWords, 0);
  EXPECT_LT(singleWords, levels) << "both modes ship";
  EXPECT_GT(pictures, 0);
  EXPECT_LT(pictures, levels) << "pictures and clues both ship";
}

}  // namespace
