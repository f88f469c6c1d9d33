// Question-segments progress on the frontier step: solved questions and used keys kept in the store and
// brought back after a restart; half hints and the selection are not kept; nothing is kept below the
// frontier, and nothing is left behind by a won level.
#include <gtest/gtest.h>

#include "tests/game/question_segments/SegmentsFixture.h"

namespace {

using SegmentsSavedStateTest = SegmentsFixture;

// The positions in btns of the keys showing these segments.
std::vector<std::size_t> positionsOf(Manger6& m, const std::vector<std::string>& segments) {
  // Positions come out in the order of the given segments, and a text shown by two keys gives
  // both, so callers check the size before relying on one position per segment.
  std::vector<std::size_t> out;
  for (const std::string& s : segments)
    for (std::size_t k = 0; k < m.btns.size(); ++k)
      if (m.btns[k]->artext->text() == s) out.push_back(k);
  return out;
}

TEST_F(SegmentsSavedStateTest, ASolvedQuestionItsKeysAndTheEmptyPlaceComeBackAfterARestart) {
  Manger6& m = open(capitalsLevel());
  const std::size_t emptyPlace = m.btns.size() - 1;
  // Positions are kept rather than key references because the restart builds a new board. Keys are
  // made from the last segment down, so key k shows chars[8 - k]: رو (chars[7]) is at 1 and ما
  // (chars[2]) at 6.
  const std::vector<std::size_t> used = positionsOf(m, {"رو", "ما"});
  ASSERT_EQ(used.size(), 2u);
  EXPECT_FALSE(store().hasKey("btn" + std::to_string(emptyPlace)))
      << "nothing is saved before the first answer";
  tapSegments({"رو", "ما"});
  EXPECT_EQ(store().getInt("qus1"), 1);
  EXPECT_FALSE(store().hasKey("qus0"));
  EXPECT_FALSE(store().hasKey("qus2"));
  for (std::size_t k : used) EXPECT_EQ(store().getInt("btn" + std::to_string(k)), 1);
  EXPECT_EQ(store().getInt("btn" + std::to_string(emptyPlace)), 1) << "an empty place counts as used";
  int savedKeys = 0;
  for (std::size_t k = 0; k < m.btns.size(); ++k) savedKeys += store().hasKey("btn" + std::to_string(k));
  // Three are saved: btn1 and btn6 for the tapped keys and btn8 for the empty place. The decoy and
  // the other free keys leave no entry.
  EXPECT_EQ(savedKeys, 3);

  restart();
  Manger6& again = open(capitalsLevel());
  EXPECT_TRUE(controller().web.qus[1].isSolved);
  EXPECT_EQ(answerShown(1), "روما");
  EXPECT_EQ(row(1).text_ans->label().color, (engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(row(1).Panel_Text_ans->activeSelf());
  EXPECT_EQ(answerShown(0), "*****");
  for (std::size_t k : used) {
    EXPECT_TRUE(gone(key(k))) << k;
    EXPECT_FALSE(key(k).fade_off->gameObject().activeSelf()) << "a restored key is simply not there";
  }
  EXPECT_FALSE(row(1).solved_effect->isPlaying());
  EXPECT_TRUE(gone(key(emptyPlace)));
  EXPECT_FALSE(gone(keyWith("با")));
  EXPECT_FALSE(frame().won_panel->activeSelf());
  // The rest plays on.
  tapSegments({"با", "ريس"});
  tapSegments({"ال", "قا", "هرة"});
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 2);
  // Used keys keep their entries in btns, so a position still names the same key after others have
  // gone.
  EXPECT_EQ(again.btns.size(), 9u);
}

TEST_F(SegmentsSavedStateTest, HalfHintsAndTheSelectionAreGoneAfterARestart) {
  Manger6& m = open(capitalsLevel());
  m.showChar();
  // ميلا spells no answer, so it stays selected and no question is solved before the restart.
  tapSegments({"ميلا"});
  ASSERT_EQ(answerShown(0), "با..");
  restart();
  Manger6& again = open(capitalsLevel());
  EXPECT_EQ(answerShown(0), "*****");
  EXPECT_FALSE(controller().web.qus[0].isHintOpen);
  EXPECT_TRUE(again.selected_btns.empty());
  for (auto& ref : again.btns) EXPECT_FALSE(ref->isBtnClicked);
  // Had the hint flag survived the restart, this call would solve the question instead of showing
  // half of it.
  again.showChar();
  EXPECT_EQ(answerShown(0), "با..") << "the next hint shows the half again";
  EXPECT_FALSE(controller().web.qus[0].isSolved);
}

TEST_F(SegmentsSavedStateTest, BelowTheFrontierNothingIsSavedOrRestored) {
  // The store's frontier is step 5 while the board is opened as step 3, a replay of an earlier
  // level.
  store().setInt("step", 5);
  open(capitalsLevel(), 3);
  tapSegments({"رو", "ما"});
  ASSERT_TRUE(controller().web.qus[1].isSolved);
  EXPECT_FALSE(store().hasKey("qus1"));
  for (std::size_t k = 0; k < 9; ++k) EXPECT_FALSE(store().hasKey("btn" + std::to_string(k))) << k;

  // The saved names carry no step number, so entries belonging to the frontier level could be read
  // by a replay. They are planted by hand here to show that the replay ignores them.
  store().setInt("qus0", 1);
  store().setInt("btn0", 1);
  open(capitalsLevel(), 3);
  EXPECT_FALSE(controller().web.qus[0].isSolved);
  EXPECT_EQ(answerShown(0), "*****");
  EXPECT_FALSE(gone(key(0)));
}

TEST_F(SegmentsSavedStateTest, AWonLevelLeavesNoSavedStateBehind) {
  open(capitalsLevel());
  tapSegments({"رو", "ما"});
  // Proves that progress was saved midway, so the missing entries at the end mean they were
  // removed, not that they were never written.
  ASSERT_TRUE(store().hasKey("qus1"));
  tapSegments({"با", "ريس"});
  tapSegments({"ال", "قا", "هرة"});
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 2);
  for (const char* k : {"qus0", "qus1", "qus2"}) EXPECT_FALSE(store().hasKey(k)) << k;
  for (std::size_t k = 0; k < 9; ++k) EXPECT_FALSE(store().hasKey("btn" + std::to_string(k))) << k;
}

TEST_F(SegmentsSavedStateTest, EveryQuestionSavedAsSolvedEndsTheLevelWhenItOpens) {
  // Stopped between the last save and the win: nothing would be left to play.
  for (const char* k : {"qus0", "qus1", "qus2"}) store().setInt(k, 1);
  open(capitalsLevel());
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 2);
}

}  // namespace
