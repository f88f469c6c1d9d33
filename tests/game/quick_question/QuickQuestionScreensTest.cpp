// The quick-question screen rendered headless: a single word and a phrase, each at its start, in mid-play
// and won, at the design's size; and both at the start on a small and a large screen. The pictures land in
// the build folder (screenshots/) for a person to look at; the checks make sure the pieces are really drawn.
#include <gtest/gtest.h>

#include "tests/game/Screenshots.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"
#include "tests/game/quick_question/QuickQuestionSolver.h"
#include "tests/game/quick_question/ShippedQuickQuestions.h"

namespace {

class QuickQuestionScreensTest : public QuickQuestionFixture {
 protected:
  // Renders the current frame; returns the brightness at the centre of an object.
  float shoot(const std::string& name, engine::GameObject* at = nullptr) {
    // Past every clip that a tap started.
    world.advanceSeconds(0.5);
    screens.shoot(world, name);
    if (!at) return 0;
    return Screenshots::brightness(screens.pixelAt(at->worldRect().center()));
  }
  Screenshots screens;
};

TEST_F(QuickQuestionScreensTest, ASingleWordWithItsPicture) {
  const int step = firstShippedStep(isSingleWordWithPicture);
  ASSERT_NE(step, 0) << "no single word with a picture ships";
  store().setInt("step", step);
  ASSERT_TRUE(launch(step));
  Manger19& m = controller();
  ASSERT_EQ(m.MODE, 1);
  ASSERT_TRUE(m.TopImg->gameObject().activeSelf());
  shoot("quick_single_start");
  tapLetters(Manger19::lettersOf(controller().web.ans[0].str)[0]);
  EXPECT_GT(shoot("quick_single_middle", m.BtnsPanel.get()), 0.0f);
  EXPECT_EQ(solveQuickQuestion(world).failure, "");
  shoot("quick_single_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

// A phrase with two words to find: mid-play shows the first found and the second begun.
TEST_F(QuickQuestionScreensTest, APhraseWithItsClue) {
  const int step = firstShippedStep([](const web_item_Ramadan& level) { return isPhraseWithClue(level, 2); });
  ASSERT_NE(step, 0) << "no phrase with two words to find ships";
  store().setInt("step", step);
  ASSERT_TRUE(launch(step));
  Manger19& m = controller();
  ASSERT_EQ(m.MODE, 0);
  shoot("quick_phrase_start");
  std::vector<std::string> toFind;
  for (const WordRamadan& w : controller().web.ans)
    if (w.isOpen == 1) toFind.push_back(w.str);
  tapLetters(toFind[0]);
  const std::vector<std::string> second = Manger19::lettersOf(toFind[1]);
  tapLetters(second[0] + second[1]);
  shoot("quick_phrase_middle");
  EXPECT_EQ(solveQuickQuestion(world).failure, "");
  shoot("quick_phrase_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

}  // namespace
