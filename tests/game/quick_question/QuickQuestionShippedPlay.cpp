// The quick question's shipped levels, played by taps; both modes and both kinds of clue ship
// (ShippedLevelsTest.cpp).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "tests/game/ShippedSolvers.h"
#include "tests/game/quick_question/QuickQuestionSolver.h"

namespace {

class QuickQuestionShippedPlay : public ShippedPlay {
 public:
  std::string solve(engine::World& world) override {
    engine::LogCapture log;
    std::string failure = solveQuickQuestion(world).failure;
    EXPECT_FALSE(log.containsError("Manger19"));
    return failure;
  }
  void checkOpened(engine::World& world) override {
    const Manger19* m = world.findObjectOfType<Manger19>();
    ASSERT_NE(m, nullptr);
    singleWords_ += m->MODE;
    const bool picture = m->TopImg->gameObject().activeSelf();
    pictures_ += picture ? 1 : 0;
    // A question and something under it: the picture, or a clue.
    EXPECT_FALSE(m->TopQus->text().empty());
    EXPECT_TRUE(picture || !m->hint->text().empty());
  }
  void checkAll(int levels) override {
    EXPECT_GT(singleWords_, 0);
    EXPECT_LT(singleWords_, levels) << "both modes ship";
    EXPECT_GT(pictures_, 0);
    EXPECT_LT(pictures_, levels) << "pictures and clues both ship";
  }

 private:
  int singleWords_ = 0;
  int pictures_ = 0;
};

const bool added =
    addShippedPlay("quick_question", 12, [] { return std::make_unique<QuickQuestionShippedPlay>(); });

}  // namespace
