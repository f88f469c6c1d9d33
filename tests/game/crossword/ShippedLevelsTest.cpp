// Every crossword step the game ships is opened through the launcher and played to the win by the
// solver, on a fresh install where it is the frontier step.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/crossword/CrosswordFixture.h"
#include "tests/game/crossword/CrosswordSolver.h"

namespace {

using ShippedCrosswordLevels = CrosswordFixture;

TEST_F(ShippedCrosswordLevels, EachOneIsWonByPlayingItsAnswers) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  int crosswords = 0;
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 1) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++crosswords;
    store().setInt("step", step);
    engine::LogCapture log;
    ASSERT_TRUE(launch(step));
    const int coins = wallet().coins;
    const CrosswordSolve solve = solveCrossword(*world);
    EXPECT_EQ(solve.failure, "");
    EXPECT_EQ(log.count("won !!"), 1);
    EXPECT_TRUE(frame().won_panel->activeSelf());
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    EXPECT_LE(wallet().coins, coins + 29);
    // Pictures are loaded for the questions that have them; none is missing a clue to buy.
    for (size_t q = 0; q < Manger1::w.qus.size(); ++q) EXPECT_FALSE(Manger1::w.qus[q].hint.empty()) << q;
    frame().won_panel->setActive(false);
  }
  EXPECT_GE(crosswords, 10);
}

}  // namespace
