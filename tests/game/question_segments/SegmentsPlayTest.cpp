// Question-segments play: selecting and deselecting keys, the selection line (which shakes at a dead end), answers found by any split of
// their segments, the clear key, the hints and the tutorial's events.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/OneLetterWrong.h"
#include "tests/game/question_segments/SegmentsFixture.h"

namespace {

using SegmentsPlayTest = SegmentsFixture;

// Row i shows its answer as solved: the answer in black, the solved mark shown.
void expectSolvedRow(Panel_qus_item& row, const std::string& answer) {
  EXPECT_EQ(row.text_ans->text(), answer);
  EXPECT_EQ(row.text_ans->label().color, (engine::Color{0, 0, 0, 1}));
  EXPECT_TRUE(row.Panel_Text_ans->activeSelf());
}

TEST_F(SegmentsPlayTest, AnySplitJoinedInTappingOrderSolvesTheAnswerAndAnotherOrderDoesNot) {
  struct Case {
    std::vector<std::string> board;
    std::vector<std::string> taps;
    bool solves;
  };
  std::vector<Case> cases = {
      {{"با", "ريس", "لي"}, {"با", "ريس"}, true},  {{"ب", "اري", "س", "لي"}, {"ب", "اري", "س"}, true},
      {{"باري", "س", "لي"}, {"باري", "س"}, true},  {{"باريس", "لي"}, {"باريس"}, true},
      {{"با", "ريس", "لي"}, {"ريس", "با"}, false}, {{"ب", "اري", "س", "لي"}, {"اري", "ب", "س"}, false},
  };
  // One key a letter, and the answer tapped with one letter wrong, at each position in turn.
  const std::vector<std::string> letters = {"ب", "ا", "ر", "ي", "س"};
  for (const std::vector<std::string>& wrong : wrongInOneLetter(letters, std::string("ت")))
    cases.push_back({{"ب", "ا", "ر", "ي", "س", "ت", "لي"}, wrong, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    // Each case a level of its own: the last one's saved keys go.
    store().deleteAll();
    Manger6& m = open(segmentsLevel({{"عاصمة فرنسا", "باريس"}, {"عاصمة إيطاليا", "لي"}}, c.board, 4));
    std::vector<Btn6*> tapped;
    for (const std::string& s : c.taps) {
      tapped.push_back(&keyWith(s));
      tap(*tapped.back());
    }
    EXPECT_EQ(controller().web.qus[0].isSolved, c.solves);
    if (c.solves) {
      expectSolvedRow(row(0), "باريس");
      for (Btn6* k : tapped) EXPECT_TRUE(gone(*k)) << k->artext->text();
      EXPECT_TRUE(m.selected_btns.empty());
      EXPECT_EQ(m.select_text->text, "");
      EXPECT_FALSE(m.btn_remove->activeSelf());
      EXPECT_FALSE(m.select_shake->isPlaying()) << "every step on the way began the answer";
    } else {
      // A selection that can build no answer shakes, and stays as it is.
      EXPECT_TRUE(m.select_shake->isPlaying("shake"));
      EXPECT_EQ(answerShown(0), "*****");
      EXPECT_EQ(m.selected_btns.size(), c.taps.size());
      for (Btn6* k : tapped) {
        EXPECT_TRUE(k->isBtnClicked);
        EXPECT_EQ(k->background->color, frame().select2);
      }
      EXPECT_TRUE(m.btn_remove->activeSelf());
    }
    EXPECT_FALSE(controller().web.qus[1].isSolved) << "the decoy stays on the board";
  }
}

TEST_F(SegmentsPlayTest, ASolvedRowPopsItsAnswerInAndItsKeysFadeOffWhereTheyStood) {
  open(capitalsLevel());
  Btn6& a = keyWith("رو");
  Btn6& b = keyWith("ما");
  const engine::Vec2 place = b.gameObject().rect().anchoredPosition;
  tap(a);
  tap(b);
  ASSERT_TRUE(controller().web.qus[1].isSolved);
  EXPECT_TRUE(row(1).solved_effect->isPlaying("solved"));
  for (Btn6* k : {&a, &b}) {
    EXPECT_TRUE(k->fade_off->gameObject().activeSelf());
    EXPECT_TRUE(k->fade_off->isPlaying("leave"));
  }
  EXPECT_EQ(b.fade_off->gameObject().getComponentInChildren<engine::Text>()->text, b.text->text);
  // The keys keep their places: the board does not shift under the player's finger.
  world->advanceSeconds(1);
  EXPECT_EQ(b.gameObject().rect().anchoredPosition, place);
  EXPECT_FALSE(row(1).solved_effect->isPlaying());
}

TEST_F(SegmentsPlayTest, TheSelectionLineListsTheShownSegmentsLastSelectedFirst) {
  Manger6& m = open(capitalsLevel());
  Btn6& x = keyWith("ال");
  Btn6& y = keyWith("رو");
  Btn6& z = keyWith("با");
  tap(x);
  EXPECT_EQ(m.select_text->text, x.text->text + " ");
  tap(y);
  tap(z);
  EXPECT_EQ(m.select_text->text, z.text->text + " " + y.text->text + " " + x.text->text + " ");
  // The shown forms, not the written ones.
  EXPECT_NE(x.text->text, x.artext->text());
}

TEST_F(SegmentsPlayTest, TappingASelectedKeyTakesItOutWhereverItStandsAndTestsTheRestAgain) {
  // با + ب makes باب; with ل between them it does not.
  Manger6& m = open(segmentsLevel({{"تدخل منه إلى البيت", "باب"}, {"حرف", "ل"}}, {"با", "ب", "ل", "بل"}, 4));
  Btn6& first = keyWith("با");
  Btn6& middle = keyWith("بل");
  Btn6& last = keyWith("ب");
  tap(first);
  tap(middle);
  tap(last);
  ASSERT_FALSE(controller().web.qus[0].isSolved);
  tap(middle);
  EXPECT_FALSE(middle.isBtnClicked);
  EXPECT_EQ(middle.background->color, engine::Color::white());
  EXPECT_TRUE(controller().web.qus[0].isSolved) << "با + ب is tested again without بل";
  EXPECT_TRUE(gone(first));
  EXPECT_TRUE(gone(last));
  EXPECT_FALSE(gone(middle));
  EXPECT_TRUE(m.selected_btns.empty());
}

TEST_F(SegmentsPlayTest, OneSelectionSolvesEveryOpenQuestionWithThatAnswer) {
  Manger6& m = open(segmentsLevel({{"عاصمة إيطاليا", "روما"}, {"مدينة الفاتيكان فيها", "روما"}, {"حرف", "ل"}},
                                  {"رو", "ما", "ل"}, 3));
  tapSegments({"رو", "ما"});
  expectSolvedRow(row(0), "روما");
  expectSolvedRow(row(1), "روما");
  EXPECT_FALSE(controller().web.qus[2].isSolved);
  EXPECT_TRUE(m.selected_btns.empty());
}

TEST_F(SegmentsPlayTest, TheClearKeyEmptiesTheSelectionAndSolvesNothing) {
  Manger6& m = open(capitalsLevel());
  Btn6& a = keyWith("رو");
  Btn6& b = keyWith("ريس");
  tap(a);
  tap(b);
  ASSERT_TRUE(m.btn_remove->activeSelf());
  m.btn_remove->getComponent<engine::Button>()->click();
  world->advanceFrames(1);
  for (Btn6* k : {&a, &b}) {
    EXPECT_FALSE(k->isBtnClicked);
    EXPECT_EQ(k->background->color, engine::Color::white());
    EXPECT_FALSE(gone(*k));
  }
  EXPECT_TRUE(m.selected_btns.empty());
  EXPECT_EQ(m.select_text->text, "");
  EXPECT_FALSE(m.btn_remove->activeSelf());
  for (const Qus6& q : controller().web.qus) EXPECT_FALSE(q.isSolved);
  // The keys are free again: the answer can be made with them.
  tapSegments({"رو", "ما"});
  EXPECT_TRUE(controller().web.qus[1].isSolved);
}

TEST_F(SegmentsPlayTest, TheHintShowsHalfTheFirstOpenAnswerThenSolvesItLeavingItsKeysAndTheSelection) {
  struct Case {
    std::string answer;
    std::string half;
  };
  const Case cases[] = {{"باريس", "با.."}, {"روما", "رو.."}, {"ب", ".."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Manger6& m = open(segmentsLevel({{"سؤال", c.answer}}, {c.answer}, 1));
    m.showChar();
    EXPECT_EQ(answerShown(0), c.half);
    EXPECT_EQ(row(0).text_ans->label().color, frame().green);
    EXPECT_TRUE(controller().web.qus[0].isHintOpen);
    EXPECT_FALSE(controller().web.qus[0].isSolved);
  }
  // The second hint on the same question solves it; its key stays, still selectable, and a selection in
  // progress is left as it is.
  Manger6& m = open(capitalsLevel());
  Btn6& selected = keyWith("رو");
  tap(selected);
  m.showChar();
  m.showChar();
  expectSolvedRow(row(0), "باريس");
  EXPECT_EQ(m.selected_btns.size(), 1u);
  EXPECT_TRUE(selected.isBtnClicked);
  EXPECT_FALSE(gone(keyWith("با")));
  // The next hint goes to the next open question.
  m.showChar();
  EXPECT_EQ(answerShown(1), "رو..");
}

TEST_F(SegmentsPlayTest, HintsAloneWinTheLevelWithKeysLeftOver) {
  Manger6& m = open(capitalsLevel());
  for (int i = 0; i < 6; ++i) m.showChar();
  EXPECT_TRUE(frame().won_panel->activeSelf());
  for (auto& ref : m.btns) {
    if (!ref->artext->text().empty()) {
      EXPECT_FALSE(gone(*ref)) << ref->artext->text();
    }
  }
  // Nothing left to hint: the hint buttons charge nothing.
  const int coins = wallet().coins;
  m.useCoins();
  world->advanceFrames(1);
  EXPECT_EQ(wallet().coins, coins);
}

TEST_F(SegmentsPlayTest, TheCoinHintCostsTenAndTheVideoRewardGivesTheSameHint) {
  Manger6& m = open(capitalsLevel());
  const int coins = wallet().coins;
  m.useCoins();
  world->advanceFrames(1);
  EXPECT_EQ(wallet().coins, coins - Manger6::hintPrice);
  EXPECT_EQ(answerShown(0), "با..");
  // The rewarded video's reward, as the advertising manager hands it out.
  giveVideoHint(*world);
  expectSolvedRow(row(0), "باريس");
}

TEST_F(SegmentsPlayTest, TheTutorialShowsItsPanelWhenTheBoardIsBuiltAndEndsAtTheFirstSelection) {
  store().setInt("step", frame().LearnGame6);
  ASSERT_TRUE(launch(frame().LearnGame6));
  engine::Ref<LearnManger> overlay(world->findObjectOfType<LearnManger>());
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->panel(6)->activeInHierarchy());
  EXPECT_EQ(overlay->nowLearnStep, 1);
  Btn6& first = key(0);
  tap(first);
  tap(first);  // taking a key out reports nothing
  world->advanceFrames(1);
  EXPECT_FALSE(overlay);
  EXPECT_FALSE(frame().isLearnMood);
}

}  // namespace
