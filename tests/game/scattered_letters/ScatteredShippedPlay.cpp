// The scattered letters' shipped levels, played by tracing each word with the pointer
// (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"

namespace {

class ScatteredShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    const std::size_t words = world.findObjectOfType<Manger2>()->web.qus.size();
    // The tutorial's first touch ends it; the solver's first trace is that touch.
    const ScatteredSolve solve = solveScattered(world);
    EXPECT_EQ(solve.traces, static_cast<int>(words));
    // The won panel comes once the last word has landed on its label.
    world.advanceSeconds(TraceView::landedSeconds + 0.5);
    return solve.failure;
  }
  void checkOpened(engine::World& world) override {
    const Manger2* m = world.findObjectOfType<Manger2>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->myTexture) << "every level has its picture";
  }
};

const bool added =
    addShippedPlay("scattered_letters", 12, [] { return std::make_unique<ScatteredShippedPlay>(); });

}  // namespace
