// Playing a quick question through the real controller: letters placed into squares and taken back, the
// phrase's selection matched against its words, the win (once), and the hints with their payment.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "game/Script_main/HintDispatch.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"

namespace {

class QuickQuestionPlayTest : public QuickQuestionFixture {
 protected:
  void SetUp() override {
    QuickQuestionFixture::SetUp();
    // The level is the frontier step, so that its win shows and pays.
    store().setInt("step", 49);
  }
  int voices() { return world.service<engine::Mixer>().voiceCount(); }
  bool wonShown() { return frame().won_panel->activeSelf(); }
  static engine::Color colour(const Btn19& btn) { return btn.background->color; }
  static engine::Color colour(const Square19& sq) { return sq.background->color; }
};

const engine::Color kWhite = engine::Color::white();

// --- Single word

TEST_F(QuickQuestionPlayTest, PlacingFillsTheFirstEmptySquareAndATakeBackLeavesAGapTheNextLetterFills) {
  open(singleWord("قمر"));
  tapLetters("قم");
  Btn19& qaf = *square(0).btn_link;
  Btn19& meem = *square(1).btn_link;
  EXPECT_EQ(shown(0), "ق");
  EXPECT_EQ(qaf.id_square_link, 0);
  EXPECT_EQ(square(0).num_char, qaf.num_char);
  EXPECT_EQ(colour(qaf), Manger19::placedColor);

  // The first letter back, by its button: square 0 is a gap and every square is dark again.
  press(qaf);
  EXPECT_EQ(shown(0), "");
  EXPECT_EQ(square(0).num_char, -1);
  EXPECT_FALSE(square(0).btn_link);
  EXPECT_EQ(qaf.id_square_link, -1);
  EXPECT_EQ(colour(qaf), kWhite);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(colour(square(k)), Manger19::emptySquareColor);
  EXPECT_EQ(shown(1), "م");
  EXPECT_EQ(meem.id_square_link, 1);

  // The next letter goes into the gap, not after the last placed one.
  tapLetters("ر");
  EXPECT_EQ(shown(0), "ر");
  EXPECT_EQ(shown(2), "");
  EXPECT_FALSE(wonShown()) << "رم is not the word";
}

TEST_F(QuickQuestionPlayTest, ATapOnASquareTakesItsLetterBackButNotOnAnEmptyOrRevealedOne) {
  Manger19& m = open(singleWord("قمر"));
  tapLetters("ق");
  Btn19& qaf = *square(0).btn_link;
  press(square(0));
  EXPECT_EQ(shown(0), "");
  EXPECT_EQ(qaf.id_square_link, -1);
  EXPECT_EQ(colour(qaf), kWhite);

  // num_char -1: the tap is ignored, nothing plays.
  const int before = voices();
  square(1).click(true);
  EXPECT_EQ(voices(), before);

  m.help();
  ASSERT_TRUE(square(0).isCharShown);
  tapLetters("م");
  // With a letter code the tap reaches the controller, which ignores a revealed square.
  square(0).num_char = qaf.num_char;
  press(square(0));
  EXPECT_EQ(shown(0), "ق");
  EXPECT_EQ(shown(1), "م");
}

TEST_F(QuickQuestionPlayTest, AFullBoardTakesNoMoreLettersButStillClicks) {
  open(singleWord("قمر"));
  tapLetters("رمق");
  ASSERT_EQ(shown(0) + shown(1) + shown(2), "رمق");
  Btn19* spare = nullptr;
  for (Btn19* btn : pool())
    if (btn->id_square_link == -1) spare = btn;
  ASSERT_NE(spare, nullptr);
  const int before = voices();
  spare->clickBtn();
  EXPECT_EQ(voices(), before + 1);
  EXPECT_EQ(spare->id_square_link, -1);
  EXPECT_EQ(colour(*spare), kWhite);
  EXPECT_EQ(shown(0) + shown(1) + shown(2), "رمق");
  EXPECT_FALSE(wonShown());
}

TEST_F(QuickQuestionPlayTest, SpellingTheWordWinsOnceAndThenTheBoardTakesNoInput) {
  Manger19& m = open(singleWord("قمر"));
  const int coins = wallet().coins;
  tapLetters("قمر");
  EXPECT_TRUE(m.isWon());
  EXPECT_TRUE(wonShown());
  EXPECT_EQ(store().getInt("step"), 50);
  EXPECT_GE(wallet().coins, coins + 10);

  // A take-back and the same letter placed again would spell the word a second time.
  frame().won_panel->setActive(false);
  Btn19& last = *square(2).btn_link;
  press(last);
  press(square(2));
  EXPECT_EQ(shown(2), "ر");
  EXPECT_EQ(last.id_square_link, 2);
  press(last);
  EXPECT_FALSE(wonShown());
  // Nor is a hint paid for.
  const int balance = wallet().coins;
  m.useCoins();
  EXPECT_EQ(wallet().coins, balance);
}

// --- Phrase

TEST_F(QuickQuestionPlayTest, AWordIsFoundOnlyWhenItsLettersAloneAreSelectedInOrder) {
  engine::LogCapture log;
  Manger19& m = open(phrase({{"الصديق", false}, {"وقت", true}, {"الضيق", true}}));
  // Another order: the selection shows, but nothing is found.
  tapLetters("قوت");
  EXPECT_TRUE(selectionShown());
  EXPECT_EQ(m.select_text_ar->text(), "قوت");
  EXPECT_TRUE(m.btn_remove->activeSelf());
  EXPECT_TRUE(m.SolvedAns.empty());
  m.removeSelect();
  world.advanceFrames(1);
  for (Btn19* btn : pool()) {
    EXPECT_FALSE(btn->isBtnClicked);
    EXPECT_EQ(colour(*btn), kWhite);
  }
  EXPECT_FALSE(selectionShown());
  EXPECT_TRUE(m.selected_btns.empty());

  // The word with one more letter in front: no match, until that letter is deselected.
  tapLetters("ا");
  Btn19& extra = *m.selected_btns.front();
  EXPECT_EQ(colour(extra), Manger19::selectedColor);
  tapLetters("وقت");
  EXPECT_TRUE(m.SolvedAns.empty());
  std::vector<Btn19*> word;
  for (size_t i = 1; i < m.selected_btns.size(); ++i) word.push_back(m.selected_btns[i].get());
  press(extra);
  EXPECT_EQ(m.SolvedAns, std::vector<int>{1});
  EXPECT_TRUE(revealed(1));
  EXPECT_FALSE(revealed(2));
  EXPECT_FALSE(selectionShown());
  EXPECT_FALSE(m.btn_remove->activeSelf());
  EXPECT_EQ(colour(extra), kWhite);
  EXPECT_FALSE(extra.usedUp());
  // The matched buttons are used up: no tap, no key, no letter.
  for (Btn19* btn : word) {
    EXPECT_TRUE(btn->usedUp());
    EXPECT_FALSE(btn->background->enabled());
    EXPECT_FALSE(btn->text->gameObject().activeSelf());
    btn->clickBtn();
    EXPECT_TRUE(m.selected_btns.empty());
  }
  EXPECT_TRUE(log.contains("قوت"));
  EXPECT_TRUE(log.contains("1"));

  tapLetters("الضيق");
  EXPECT_EQ(m.SolvedAns, (std::vector<int>{1, 2}));
  EXPECT_TRUE(wonShown());
  EXPECT_EQ(log.count("won"), 1);
}

TEST_F(QuickQuestionPlayTest, TwoEqualWordsAreRevealedOneAfterTheOther) {
  Manger19& m = open(phrase({{"باب", true}, {"و", false}, {"باب", true}}));
  tapLetters("باب");
  EXPECT_EQ(m.SolvedAns, std::vector<int>{0});
  EXPECT_TRUE(revealed(0));
  EXPECT_FALSE(revealed(2));
  tapLetters("باب");
  EXPECT_EQ(m.SolvedAns, (std::vector<int>{0, 2}));
  EXPECT_TRUE(wonShown());
}

TEST_F(QuickQuestionPlayTest, RemoveSelectWithNothingSelectedHidesTheLabelAndClicks) {
  Manger19& m = open(phrase({{"من", false}, {"جد", true}, {"وجد", true}}));
  m.select_text_ar->gameObject().parent()->setActive(true);
  const int before = voices();
  m.removeSelect();
  EXPECT_EQ(voices(), before + 1);
  EXPECT_FALSE(selectionShown());
}

// --- Hints

TEST_F(QuickQuestionPlayTest, ALetterHintReturnsAPlacedLetterToItsButtonFirst) {
  Manger19& m = open(singleWord("قمر"));
  tapLetters("م");
  Btn19& meem = *square(0).btn_link;
  m.help();
  EXPECT_TRUE(square(0).isCharShown);
  EXPECT_EQ(shown(0), "ق");
  EXPECT_FALSE(square(0).btn_link);
  EXPECT_EQ(colour(square(0)), frame().green);
  EXPECT_EQ(meem.id_square_link, -1);
  EXPECT_EQ(colour(meem), kWhite);
  // The returned letter can be placed again: into the first empty square.
  press(meem);
  EXPECT_EQ(shown(1), "م");

  m.help();
  m.help();
  EXPECT_TRUE(wonShown()) << "the hints spelled the rest";
  // Every square revealed: nothing left to give, and a late hint changes nothing.
  EXPECT_FALSE(m.hasHintToGive());
  m.help();
  EXPECT_EQ(shown(0) + shown(1) + shown(2), "قمر");
}

TEST_F(QuickQuestionPlayTest, HintsAloneWinAPhraseAndUsedUpButtonsStayHidden) {
  engine::LogCapture log;
  Manger19& m = open(phrase({{"الصديق", false}, {"وقت", true}, {"الضيق", true}}));
  tapLetters("وقت");
  std::vector<Btn19*> used;
  for (Btn19* btn : pool())
    if (btn->usedUp()) used.push_back(btn);
  ASSERT_EQ(used.size(), 3u);
  // A selection in progress is left as it is by a word hint.
  tapLetters("ال");
  m.help();
  EXPECT_TRUE(revealed(2));
  EXPECT_EQ(m.selected_btns.size(), 2u);
  EXPECT_TRUE(selectionShown());
  EXPECT_TRUE(wonShown());
  EXPECT_EQ(log.count("won"), 1);
  for (Btn19* btn : used) EXPECT_FALSE(btn->text->gameObject().activeSelf());
}

TEST_F(QuickQuestionPlayTest, APhraseWonByHintsAloneRevealsInRecordOrder) {
  Manger19& m = open(phrase({{"من", false}, {"جد", true}, {"وجد", true}}));
  m.help();
  EXPECT_EQ(m.SolvedAns, std::vector<int>{1});
  EXPECT_FALSE(wonShown());
  m.help();
  EXPECT_EQ(m.SolvedAns, (std::vector<int>{1, 2}));
  EXPECT_TRUE(wonShown());
  EXPECT_FALSE(m.hasHintToGive());
}

TEST_F(QuickQuestionPlayTest, AHintCostsTenCoinsOnlyWhenItHasSomethingToShow) {
  Manger19& m = open(singleWord("قمر"));
  wallet().addCoins(100 - wallet().coins);
  m.useCoins();
  world.advanceFrames(1);
  EXPECT_EQ(wallet().coins, 90);
  EXPECT_TRUE(square(0).isCharShown) << "the wallet gave the hint back through the registry";

  // The hints the wallet and the video give both reveal the next letter.
  giveVideoHint(world);
  EXPECT_TRUE(square(1).isCharShown);
  giveCoinHint(world, Manger19::hintPrice);
  EXPECT_TRUE(m.isWon());
  const int balance = wallet().coins;
  m.useCoins();
  m.useVideo();
  world.advanceFrames(1);
  EXPECT_EQ(wallet().coins, balance) << "nothing is charged once won";
  EXPECT_FALSE(frame().panel_no_video->activeSelf()) << "nor is a video offered";
}

}  // namespace

namespace {

class QuickQuestionFeedbackTest : public QuickQuestionPlayTest {};

TEST_F(QuickQuestionFeedbackTest, AFullWrongBoardFlashesRedAndShakesThenGoesBackToDark) {
  Manger19& m = open(singleWord("قمر"));
  tapLetters("رم");
  EXPECT_FALSE(m.AnsPanel->getComponent<engine::Animation>()->isPlaying()) << "not full yet";
  for (size_t k = 0; k < 2; ++k) EXPECT_TRUE(square(k).take_back->activeSelf()) << "a tap empties square " << k;
  EXPECT_FALSE(square(2).take_back->activeSelf());

  tapLetters("ق");
  ASSERT_FALSE(m.isWon());
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(colour(square(k)), frame().red) << "square " << k;
  EXPECT_TRUE(m.AnsPanel->getComponent<engine::Animation>()->isPlaying("shake"));
  world.advanceSeconds(Manger19::wrongSeconds + 0.1);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(colour(square(k)), Manger19::emptySquareColor) << "square " << k;
  EXPECT_EQ(m.AnsPanel->rect().anchoredPosition.x, 0) << "the row rests where it was";
}

TEST_F(QuickQuestionFeedbackTest, TheRightWordNeitherFlashesNorLeavesATakeBackMark) {
  Manger19& m = open(singleWord("قمر"));
  tapLetters("قمر");
  ASSERT_TRUE(m.isWon());
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NE(colour(square(k)), frame().red);
    EXPECT_FALSE(square(k).take_back->activeSelf());
  }
}

}  // namespace
