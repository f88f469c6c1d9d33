// The question-segments board: question rows in their stands, the keys made from the last segment down,
// the stars of each answer, empty places, the panels' colours, and a record that cannot be built.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/question_segments/SegmentsFixture.h"

namespace {

using SegmentsBoardTest = SegmentsFixture;

// n questions whose answers are the single letters of `letters`, one key each.
web_item6 lettersLevel(std::size_t n) {
  const std::vector<std::string> letters = {"أ", "ب", "ت", "ث", "ج", "ح", "خ"};
  std::vector<std::pair<std::string, std::string>> questions;
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < n; ++i) {
    questions.push_back({"سؤال " + std::to_string(i + 1), letters[i]});
    chars.push_back(letters[i]);
  }
  return segmentsLevel(questions, chars, 4);
}

TEST_F(SegmentsBoardTest, UpToThreeRowsStandInTheFirstStandAndTheRestInTheSecond) {
  struct Case {
    std::size_t questions;
    std::vector<std::size_t> rowsPerStand;
  };
  const Case cases[] = {{3, {3}}, {4, {3, 1}}, {7, {3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.questions) + " questions");
    Manger6& m = open(lettersLevel(c.questions));
    ASSERT_EQ(m.panel_qus_base->childCount(), c.rowsPerStand.size());
    ASSERT_EQ(m.Quss.size(), c.questions);
    std::size_t i = 0;
    for (std::size_t s = 0; s < c.rowsPerStand.size(); ++s) {
      engine::GameObject& stand = m.panel_qus_base->child(s);
      ASSERT_EQ(stand.childCount(), c.rowsPerStand[s]);
      for (std::size_t r = 0; r < stand.childCount(); ++r, ++i) {
        EXPECT_EQ(stand.child(r).getComponent<Panel_qus_item>(), m.Quss[i].get()) << "row " << i;
        EXPECT_EQ(row(i).text_qus->text(), "سؤال " + std::to_string(i + 1));
      }
      // The stand holds its rows: the first stand's first row is the highest.
      const engine::Rect standRect = stand.worldRect();
      const engine::Rect first = stand.child(0).worldRect(),
                         last = stand.child(stand.childCount() - 1).worldRect();
      EXPECT_GE(first.y, last.y);
      EXPECT_GE(standRect.y + standRect.h, first.y + first.h);
      EXPECT_LE(standRect.y, last.y);
    }
  }
}

TEST_F(SegmentsBoardTest, KeysAreMadeFromTheLastSegmentDownAndEachRowReadsFromTheRight) {
  web_item6 level = segmentsLevel({{"سؤال", "s0s1"}}, {"s0", "s1", "s2", "s3", "s4", "s5"}, 3);
  ASSERT_EQ(level.hh, 2);
  Manger6& m = open(level);
  ASSERT_EQ(m.btns.size(), 6u);
  ASSERT_EQ(m.panel_btns_base->childCount(), 2u);
  EXPECT_EQ(key(0).id, 5);
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(key(k).id, static_cast<int>(5 - k));
    EXPECT_EQ(key(k).artext->text(), std::string("s").append(std::to_string(5 - k)));
    // Row 0 holds s5, s4, s3 and row 1 s2, s1, s0, in creation order.
    EXPECT_EQ(&m.panel_btns_base->child(k / 3).child(k % 3), &key(k).gameObject());
  }
  // The first key made stands on the right of its row, and the first row above the second.
  EXPECT_GT(key(0).gameObject().worldRect().x, key(1).gameObject().worldRect().x);
  EXPECT_GT(key(0).gameObject().worldRect().y, key(3).gameObject().worldRect().y);
}

TEST_F(SegmentsBoardTest, EachAnswerShowsOneStarPerCharacter) {
  struct Case {
    std::string answer;
    std::string stars;
  };
  // Marks are characters of their own.
  const Case cases[] = {{"باريس", "*****"}, {"ب", "*"}, {"عمّان", "*****"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    open(segmentsLevel({{"سؤال", c.answer}}, {c.answer}, 1));
    EXPECT_EQ(answerShown(0), c.stars);
    EXPECT_FALSE(row(0).Panel_Text_ans->activeSelf());
  }
}

TEST_F(SegmentsBoardTest, AnEmptyPlaceHasNoKeyToPressAndTakesNoRoom) {
  Manger6& m = open(capitalsLevel());
  // chars[0] is empty: the last key made.
  Btn6& empty = key(m.btns.size() - 1);
  EXPECT_EQ(empty.id, 0);
  EXPECT_FALSE(empty.background->enabled());
  EXPECT_FALSE(empty.gameObject().getComponent<engine::Button>()->clickable());
  EXPECT_EQ(empty.gameObject().rect().sizeDelta.x, 0);
  tap(empty);
  EXPECT_TRUE(m.selected_btns.empty());
  // A key with text is at least a touch target wide, and wider for a longer segment.
  EXPECT_GE(keyWith("ما").gameObject().rect().sizeDelta.x, 44);
  EXPECT_GT(keyWith("ميلا").gameObject().rect().sizeDelta.x, keyWith("ما").gameObject().rect().sizeDelta.x);
}

TEST_F(SegmentsBoardTest, TheTopBarAndTheHintPanelTakeTheFramesColours) {
  Manger6& m = open(capitalsLevel());
  EXPECT_EQ(m.Top_panel->color, frame().top_panel);
  EXPECT_EQ(m.panel_help->color, frame().help_panel);
}

TEST_F(SegmentsBoardTest, ARecordTheLauncherWouldRefuseBuildsNothingAndPlaysNothing) {
  engine::LogCapture log;
  web_item6 level = capitalsLevel();
  level.chars.resize(4);  // fewer than hh x vv segments
  Manger6& m = open(level);
  EXPECT_TRUE(log.containsError("Manger6: the level cannot be built"));
  EXPECT_TRUE(m.btns.empty());
  EXPECT_TRUE(m.Quss.empty());
  const int coins = wallet().coins;
  m.useCoins();
  m.showChar();
  m.removeSelect();
  world->advanceFrames(1);
  EXPECT_EQ(wallet().coins, coins) << "no hint to pay for";
  EXPECT_FALSE(frame().won_panel->activeSelf());
}

}  // namespace
