// The four pictures' shipped levels, played by tapping their answers; each can be solved without a hint
// (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/four_pictures/FourPicturesSolver.h"

namespace {

class FourPicturesShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    const std::size_t letters = world.findObjectOfType<Manger4>()->w.ans.size();
    const FourPicturesSolve solve = solveFourPictures(world);
    EXPECT_EQ(solve.buttonPresses, static_cast<int>(letters));
    return solve.failure;
  }
  void checkOpened(engine::World& world) override {
    const Manger4* m = world.findObjectOfType<Manger4>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(hintFreeFault(m->w), "");
    for (size_t k = 0; k < 4; ++k) EXPECT_NE(m->myTexture[k], nullptr) << "picture " << k + 1;
    EXPECT_GE(m->w.ans.size(), 2u);
    EXPECT_LE(m->w.ans.size(), 8u);
  }
};

// Every step the content plan gives the kind has its level.
const bool added =
    addShippedPlay("four_pictures", 60, [] { return std::make_unique<FourPicturesShippedPlay>(); });

}  // namespace
