// The scattered letters' shipped levels, played by tracing each word with the pointer
// (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "game/puzzles/scattered_letters/Manger2.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"

namespace {

class ScatteredShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    // The tutorial's first touch ends it; the solver's first trace is that touch.
    const ScatteredSolve solve = solveScattered(world);
    EXPECT_EQ(solve.traces, static_cast<int>(Manger2::web.qus.size()));
    return solve.failure;
  }
  void checkOpened(engine::World&) override {
    EXPECT_TRUE(Manger2::myTexture) << "every level has its picture";
  }
};

const bool added =
    addShippedPlay("scattered_letters", 12, [] { return std::make_unique<ScatteredShippedPlay>(); });

}  // namespace
