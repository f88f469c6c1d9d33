// The crossword tutorial's second card on the shipped tutorial step: its hand points at the key that holds
// the next letter of the chosen answer (not at the stand as a whole), the card hides none of that answer's
// cells, the keys or the clue, and a panel opened over the level dims the hand like the rest of the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Animation.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/Screenshots.h"
#include "tests/game/crossword/CrosswordFixture.h"

namespace {

class LearnCrosswordCardTest : public CrosswordFixture {
 protected:
  // A cell that selects question q at the first press (the first question holding it is q); -1 if none.
  int cellSelecting(size_t q) {
    const web_item1& level = controller().w;
    for (int index : level.qus[q].ans) {
      size_t first = 0;
      while (first < level.qus.size() && !std::ranges::count(level.qus[first].ans, index)) ++first;
      if (first == q) return index;
    }
    return -1;
  }
  static bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }

  Screenshots screens;
};

TEST_F(LearnCrosswordCardTest, TheHandPointsAtTheNextLetterAndTheCardHidesNoneOfTheAnswer) {
  ASSERT_TRUE(launch(frame().LearnGame1));
  const size_t questions = controller().w.qus.size();
  int checked = 0;
  for (size_t q = 0; q < questions; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    const int first = cellSelecting(q);
    if (first < 0) continue;
    // A fresh tutorial for each answer: the card shows at the first press only.
    if (q > 0) {
      // Back to the map first, as a player would: the old board goes before a new level is handed over.
      frame().Qut_btn(true);
      world->advanceSeconds(4);
      ASSERT_EQ(world->activeSceneName(), "Map");
      ASSERT_TRUE(launch(frame().LearnGame1));
    }
    auto* overlay = world->findObjectOfType<LearnManger>(true);
    ASSERT_NE(overlay, nullptr);
    press(cell(first));
    ASSERT_TRUE(selected(q));
    ASSERT_TRUE(overlay->panel(1, 1)->activeInHierarchy());
    world->advanceSeconds(0.5);

    Manger1& m = controller();
    Btn1* key = m.nextLetterBtn();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->charNum, m.nowSquareSelected->char_num) << "the key with the cursor cell's letter";
    EXPECT_FALSE(key->isBtnClicked);
    const engine::Vec2 fingertip = overlay->panel(1, 1)->childNamed("hand")->rect().anchoredPosition;
    EXPECT_TRUE(key->gameObject().worldRect().contains(fingertip));

    const engine::Rect card = overlay->panel(1, 1)->childNamed("card")->worldRect();
    for (int index : controller().w.qus[q].ans)
      EXPECT_FALSE(overlap(card, cell(index).gameObject().worldRect())) << index;
    EXPECT_FALSE(overlap(card, m.stand_btn->gameObject().worldRect())) << "the keys stay in sight";
    EXPECT_FALSE(overlap(card, m.hint_panel->gameObject().worldRect())) << "the clue stays in sight";
    screens.shoot(*world, "crossword_tutorial_letter_card_" + std::to_string(q));
    ++checked;

    if (q + 1 < questions) continue;
    // On the finger, a little below its tip.
    const engine::Vec2 finger = fingertip + engine::Vec2{0, -14};
    const int bright = Screenshots::channelSum(screens.pixelAt(finger));
    frame().panel_Qut->setActive(true);
    world->advanceFrames(1);
    screens.shoot(*world, "crossword_tutorial_under_a_panel");
    EXPECT_LT(Screenshots::channelSum(screens.pixelAt(finger)), bright * 0.6) << "the hand is dimmed";
  }
  EXPECT_GE(checked, 2);
}

}  // namespace
