// The four pictures' shipped levels, played by tapping their answers; each can be solved without a hint
// (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/four_pictures/FourPicturesSolver.h"

namespace {

class FourPicturesShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    const FourPicturesSolve solve = solveFourPictures(world);
    EXPECT_EQ(solve.buttonPresses, static_cast<int>(Manger4::w.ans.size()));
    return solve.failure;
  }
  void checkOpened(engine::World&) override {
    EXPECT_EQ(hintFreeFault(Manger4::w), "");
    for (size_t k = 0; k < 4; ++k) EXPECT_NE(Manger4::myTexture[k], nullptr) << "picture " << k + 1;
    EXPECT_GE(Manger4::w.ans.size(), 2u);
    EXPECT_LE(Manger4::w.ans.size(), 8u);
  }
};

// Every step the content plan gives the kind has its level.
const bool added =
    addShippedPlay("four_pictures", 60, [] { return std::make_unique<FourPicturesShippedPlay>(); });

}  // namespace
