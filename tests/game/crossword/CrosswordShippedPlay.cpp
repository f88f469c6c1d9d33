// The crossword's shipped levels, played by their answers (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/puzzles/crossword/Manger1.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/crossword/CrosswordSolver.h"

namespace {

class CrosswordShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    engine::LogCapture log;
    std::string failure = solveCrossword(world).failure;
    EXPECT_EQ(log.count("won !!"), 1);
    return failure;
  }
  void checkOpened(engine::World& world) override {
    const Manger1* m = world.findObjectOfType<Manger1>();
    ASSERT_NE(m, nullptr);
    // None of its questions is missing a clue to buy.
    for (size_t q = 0; q < m->w.qus.size(); ++q) EXPECT_FALSE(m->w.qus[q].hint.empty()) << q;
  }
};

const bool added = addShippedPlay("crossword", 10, [] { return std::make_unique<CrosswordShippedPlay>(); });

}  // namespace
