// Every question-segments step the game ships is opened through the launcher and played to the win by the
// solver, by taps on its keys, on a fresh install where it is the frontier step.
#include <gtest/gtest.h>

#include "tests/game/question_segments/SegmentsFixture.h"
#include "tests/game/question_segments/SegmentsSolver.h"

namespace {

using ShippedSegmentsLevels = SegmentsFixture;

TEST_F(ShippedSegmentsLevels, EachOneIsWonByTappingItsAnswersKeys) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  int levels = 0;
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 6) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++levels;
    store().setInt("step", step);
    ASSERT_TRUE(launch(step));
    const int coins = wallet().coins;
    const std::size_t questions = Manger6::web.qus.size();
    EXPECT_GE(questions, 3u);
    EXPECT_LE(questions, 7u);
    const SegmentsSolve solve = solveSegments(*world);
    EXPECT_EQ(solve.failure, "");
    // Two to four keys an answer.
    EXPECT_GE(solve.taps, static_cast<int>(2 * questions));
    EXPECT_LE(solve.taps, static_cast<int>(4 * questions));
    for (const Qus6& q : Manger6::web.qus) EXPECT_TRUE(q.isSolved) << q.qus;
    EXPECT_TRUE(frame().won_panel->activeSelf());
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    EXPECT_LE(wallet().coins, coins + 29);
    // Decoys are left on the board.
    int left = 0;
    for (auto& ref : controller().btns) left += !ref->isGone();
    EXPECT_GE(left, 1);
    frame().won_panel->setActive(false);
  }
  EXPECT_GE(levels, 12);
}

}  // namespace
