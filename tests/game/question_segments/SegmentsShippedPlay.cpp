// The question segments' shipped levels, played by tapping their answers' keys (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/question_segments/SegmentsSolver.h"

namespace {

class SegmentsShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    const engine::Ref<Manger6> board(world.findObjectOfType<Manger6>());
    const std::size_t questions = board->web.qus.size();
    const SegmentsSolve solve = solveSegments(world);
    // Two to four keys an answer.
    EXPECT_GE(solve.taps, static_cast<int>(2 * questions));
    EXPECT_LE(solve.taps, static_cast<int>(4 * questions));
    // The won board stays until the player leaves it.
    if (!board) return solve.failure.empty() ? "the board is gone after the win" : solve.failure;
    for (const Qus6& q : board->web.qus) EXPECT_TRUE(q.isSolved) << q.qus;
    // Decoys are left on the board.
    int left = 0;
    for (auto& ref : board->btns) left += ref && !ref->isGone();
    EXPECT_GE(left, 1);
    return solve.failure;
  }
  void checkOpened(engine::World& world) override {
    const Manger6* m = world.findObjectOfType<Manger6>();
    ASSERT_NE(m, nullptr);
    EXPECT_GE(m->web.qus.size(), 3u);
    EXPECT_LE(m->web.qus.size(), 7u);
  }
};

const bool added =
    addShippedPlay("question_segments", 12, [] { return std::make_unique<SegmentsShippedPlay>(); });

}  // namespace
