// Crossword play: choosing questions by their cells, entering and taking back letters, checking answers,
// the hints, the saved cells of the frontier step, and the end of the level.
#include <gtest/gtest.h>

#include "engine/app/ObjectPath.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/crossword/CrosswordFixture.h"

namespace {

using namespace letters;
using CrosswordPlayTest = CrosswordFixture;

std::shared_ptr<const engine::Texture> pictureOf(int width, int height) {
  return engine::Texture::fromRgba(width, height, std::vector<std::uint8_t>(size_t(width) * height * 4, 200),
                                   "pic");
}

TEST_F(CrosswordPlayTest, ACrossingCellSwitchesBetweenItsQuestionsAndACellOfTheSelectedOneChangesNothing) {
  Manger1& m = open(plusLevel());
  press(cell(4));
  EXPECT_TRUE(selected(0)) << "the first question in list order";
  press(cell(4));
  EXPECT_TRUE(selected(1));
  press(cell(4));
  EXPECT_TRUE(selected(0));
  ASSERT_EQ(m.nowSquareSelected.get(), &cell(1));
  // Cell 7 belongs to the selected question only: no new question, and the cursor stays.
  press(cell(7));
  EXPECT_TRUE(selected(0));
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(1));
}

TEST_F(CrosswordPlayTest, TheCursorIsAlwaysTheFirstEmptyCellAndTheColoursShowIt) {
  Manger1& m = open(plusLevel());
  press(cell(1));
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(1));
  EXPECT_EQ(cell(1).background->color, frame().select1);
  EXPECT_EQ(cell(4).background->color, frame().select2);
  EXPECT_EQ(cell(3).background->color, frame().black) << "outside the selected answer";
  enter({baa, alef});
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(7));
  EXPECT_EQ(cell(1).text->text, "ب");
  // The cell's button gave it its letter and is marked as used by it.
  ASSERT_GE(cell(1).link_btn_id, 0);
  EXPECT_TRUE(slot(cell(1).link_btn_id).isBtnClicked);
  EXPECT_EQ(slot(cell(1).link_btn_id).link_square, 1);
  EXPECT_EQ(slot(cell(1).link_btn_id).charNum, baa);
  EXPECT_EQ(cell(1).background->color, frame().select2);
  EXPECT_EQ(cell(1).background->sprite, frame().d3_square);
  // Taking back the first letter by its cell moves the cursor back to it and frees its button.
  Btn1& used = slot(cell(1).link_btn_id);
  press(cell(1));
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(1));
  EXPECT_FALSE(cell(1).isSetChar);
  EXPECT_EQ(cell(1).text->text, "");
  EXPECT_FALSE(used.isBtnClicked);
  EXPECT_EQ(used.background->color, engine::Color::white());
  // ... and by its button: the middle letter goes, the cursor stays on the first empty cell.
  Btn1& middle = slot(cell(4).link_btn_id);
  press(middle);
  EXPECT_FALSE(cell(4).isSetChar);
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(1));
}

TEST_F(CrosswordPlayTest, SwitchingQuestionsClearsEnteredLettersButKeepsSolvedOnes) {
  open(plusLevel());
  press(cell(1));
  enter({baa, alef});
  press(cell(3));
  ASSERT_TRUE(selected(1));
  EXPECT_FALSE(cell(1).isSetChar);
  EXPECT_EQ(cell(1).text->text, "");
  EXPECT_FALSE(cell(4).isSetChar) << "the crossing letter was only entered";
  for (int k = 0; k < 10; ++k) EXPECT_FALSE(slot(k).isBtnClicked);
  // Solved letters stay when the question changes: the crossing ا of question 1.
  enter({meem, alef, hamza});
  press(cell(1));
  ASSERT_TRUE(selected(0));
  EXPECT_TRUE(cell(4).isSquareSolve);
  EXPECT_EQ(cell(4).text->text, "ا");
  EXPECT_EQ(controller().nowSquareSelected.get(), &cell(1));
}

TEST_F(CrosswordPlayTest, AWrongAnswerTurnsRedUntilALetterIsTakenBack) {
  Manger1& m = open(plusLevel());
  press(cell(3));
  // The last letter wrong: a filler of the stand.
  enter({meem, alef});
  Btn1* filler = nullptr;
  for (auto& ref : m.btns)
    if (!ref->isBtnClicked && ref->charNum != hamza) filler = ref.get();
  ASSERT_NE(filler, nullptr);
  const engine::Vec2 rest = m.panel_squares_base->rect().anchoredPosition;
  press(*filler);
  EXPECT_EQ(m.nowSquareSelected.get(), nullptr);
  for (int k : {3, 4, 5}) {
    EXPECT_EQ(cell(k).background->color, frame().red);
    EXPECT_FALSE(cell(k).isSquareSolve);
  }
  EXPECT_EQ(cell(5).text->text, Chars::letter(filler->charNum)) << "the letters stay";
  // The grid shakes, then rests where it was.
  for (const auto& shake : m.wrong_shake) EXPECT_TRUE(shake->isPlaying("shake"));
  world->advanceSeconds(0.5);
  for (const auto& shake : m.wrong_shake) EXPECT_FALSE(shake->isPlaying());
  EXPECT_EQ(m.panel_squares_base->rect().anchoredPosition, rest);
  // A free button does nothing now, and neither do the hints.
  const int coins = wallet().coins;
  Btn1* free = nullptr;
  for (auto& ref : m.btns)
    if (!ref->isBtnClicked) free = ref.get();
  press(*free);
  m.useCoins(10);
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_FALSE(cell(3).background->color == frame().select1);
  // Taking the wrong letter back makes it the cursor again; the right one solves the answer.
  press(cell(5));
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(5));
  EXPECT_EQ(cell(3).background->color, frame().select2);
  enter({hamza});
  EXPECT_TRUE(cell(5).isSquareSolve);
  EXPECT_EQ(cell(5).background->color, frame().green);
}

TEST_F(CrosswordPlayTest, ASolvedAnswerPopsAndThePlayMovesOnToTheNextQuestionLeft) {
  Manger1& m = open(plusLevel());
  press(cell(3));
  ASSERT_TRUE(m.stand_btn->gameObject().activeSelf());
  enter({meem, alef, hamza});
  // Its cells pop in turn, from the first letter on, and settle at their size.
  auto pops = [&](int k) { return cell(k).gameObject().getComponent<engine::Animation>()->isPlaying("pop"); };
  EXPECT_TRUE(pops(3));
  EXPECT_FALSE(pops(5)) << "the last letter waits its turn";
  world->advanceSeconds(0.2);
  EXPECT_TRUE(pops(5));
  world->advanceSeconds(0.5);
  for (int k : {3, 4, 5}) EXPECT_EQ(cell(k).rect().localScale, (engine::Vec2{1, 1}));
  // The other question is chosen at once: its clue shown, its first cell left to fill marked.
  EXPECT_TRUE(selected(0));
  EXPECT_TRUE(m.stand_btn->gameObject().activeSelf());
  EXPECT_TRUE(m.img_top->gameObject().activeSelf());
  EXPECT_EQ(m.txt_hint->text(), "تدخل منه إلى البيت");
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(1)) << "the crossing cell is solved already";
  EXPECT_EQ(cell(1).background->color, frame().select1);
  // A solved cell ignores presses.
  press(cell(3));
  EXPECT_TRUE(selected(0));
  // With the last question solved there is nothing left to choose.
  enter({baa, baa});
  EXPECT_FALSE(m.stand_btn->gameObject().activeSelf());
  EXPECT_FALSE(m.img_top->gameObject().activeSelf());
}

TEST_F(CrosswordPlayTest, TheClueShowsAtOnceWithoutPictureAndOnlyWhenBoughtWithOne) {
  web_item1 level = plusLevel();
  level.qus.push_back({{1}, "حرف الباء", true});  // a picture question whose clue is open already
  Manger1& m = open(level, 5, {pictureOf(512, 90), nullptr, pictureOf(64, 64)});
  engine::ArabicText& clue = *m.txt_hint;

  press(cell(3));  // no picture
  EXPECT_EQ(clue.text(), "سر الحياة");
  EXPECT_EQ(clue.rect().anchoredPosition, (engine::Vec2{0, -90}));
  EXPECT_FALSE(m.top_img->enabled());
  EXPECT_TRUE(clue.gameObject().getComponent<engine::Animation>()->isPlaying());

  press(cell(1));  // picture, wider than 400: narrowed, height kept
  ASSERT_TRUE(selected(0));
  EXPECT_TRUE(m.top_img->enabled());
  EXPECT_EQ(m.top_img->texture, controller().myTexture[0]);
  EXPECT_EQ(m.top_img->rect().sizeDelta, (engine::Vec2{400, 90}));
  EXPECT_EQ(clue.rect().anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_EQ(clue.text(), "") << "the clue of a picture question is bought";

  // The clue hint (20) buys it; it stays open when the question comes back.
  const int coins = wallet().coins;
  m.useCoins(20);
  EXPECT_EQ(wallet().coins, coins - 20);
  EXPECT_EQ(clue.text(), "تدخل منه إلى البيت");
  EXPECT_TRUE(controller().w.qus[0].isHintOpen);
  press(cell(4));
  press(cell(4));
  ASSERT_TRUE(selected(0));
  EXPECT_EQ(clue.text(), "تدخل منه إلى البيت");

  // A clue already on the card is not sold again: nothing is charged, and the note says why.
  m.useCoins(20);
  EXPECT_EQ(wallet().coins, coins - 20);
  press(cell(3));
  ASSERT_TRUE(selected(1));
  m.useCoins(20);
  EXPECT_EQ(wallet().coins, coins - 20) << "the clue of a question without picture is shown already";
  EXPECT_TRUE(m.hint_note->activeSelf());

  // A record that sets "isHintOpen" shows the clue with the picture at once.
  press(cell(4));
  press(cell(1));
  ASSERT_TRUE(selected(2));
  EXPECT_EQ(clue.text(), "حرف الباء");
  EXPECT_EQ(m.top_img->rect().sizeDelta, (engine::Vec2{64, 64}));
}

TEST_F(CrosswordPlayTest, ARevealedLetterFillsTheCursorAndMarksTheFirstButtonWithIt) {
  Manger1& m = open(plusLevel());
  press(cell(1));
  const int coins = wallet().coins;
  m.useCoins(10);
  EXPECT_EQ(wallet().coins, coins - 10);
  EXPECT_TRUE(cell(1).isSquareSolve);
  EXPECT_EQ(cell(1).text->text, "ب");
  EXPECT_EQ(cell(1).background->color, frame().green);
  Btn1* first = nullptr;
  for (auto& ref : m.btns)
    if (ref->charNum == baa) {
      first = ref.get();
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isBtnClicked);
  EXPECT_EQ(first->link_square, 1);
  EXPECT_EQ(m.nowSquareSelected.get(), &cell(4)) << "the cursor moves on";
  // A used button whose letter sits in a solved cell cannot be taken back.
  press(*first);
  EXPECT_TRUE(cell(1).isSquareSolve);
  EXPECT_TRUE(first->isBtnClicked);
}

float keyAlpha(const engine::Ref<engine::Button>& key) {
  const auto* group = key->gameObject().getComponent<engine::CanvasGroup>();
  return group ? group->alpha : 1.0f;
}

TEST_F(CrosswordPlayTest, HintKeysDimWhileTheyHaveNothingToGiveAndSayWhyWhenPressed) {
  web_item1 level = plusLevel();
  Manger1& m = open(level, 5, {pictureOf(64, 64), nullptr});
  const int coins = wallet().coins;
  struct Case {
    const char* what;
    int price;
    bool offered;
    const char* why;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const engine::Ref<engine::Button>& key = c.price == Manger1::letterHintPrice ? m.btn_help_char : m.btn_help_hint;
      EXPECT_EQ(keyAlpha(key) == 1.0f, c.offered);
      if (c.offered) continue;
      m.hint_note->setActive(false);
      m.useCoins(c.price);
      EXPECT_EQ(wallet().coins, coins);
      EXPECT_TRUE(m.hint_note->activeSelf());
      EXPECT_EQ(m.txt_hint_note->text(), c.why);
    }
  };
  // Nothing selected yet.
  check({{"letter, no question", 10, false, "اختر سؤالاً أولاً بالضغط على مربع"},
         {"clue, no question", 20, false, "اختر سؤالاً أولاً بالضغط على مربع"}});
  // A picture question: both hints have something to give.
  press(cell(1));
  check({{"letter, cursor", 10, true, ""}, {"clue, hidden", 20, true, ""}});
  // A question without picture shows its clue already.
  press(cell(3));
  check({{"letter, cursor", 10, true, ""}, {"clue, shown", 20, false, "الدليل ظاهر على البطاقة"}});
  // Its answer entered wrong: no empty cell for a letter.
  enter({meem, alef});
  for (auto& ref : m.btns)
    if (!ref->isBtnClicked && ref->charNum != hamza) {
      press(*ref);
      break;
    }
  ASSERT_EQ(m.nowSquareSelected.get(), nullptr);
  check({{"letter, answer full", 10, false, "لا مربع فارغ: امسح حرفاً أولاً"}});
  // The note goes by itself.
  m.useCoins(10);
  world->advanceSeconds(3.0);
  EXPECT_FALSE(m.hint_note->activeSelf());
}

TEST_F(CrosswordPlayTest, HintsNeedACursorAndTheVideoOffersTheNoVideoNotice) {
  Manger1& m = open(plusLevel());
  const int coins = wallet().coins;
  m.useCoins(10);
  m.useCoins(20);
  m.useVideo();
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_FALSE(frame().panel_no_video->activeSelf());
  press(cell(1));
  m.useVideo();
  EXPECT_TRUE(frame().panel_no_video->activeSelf());
  // Without enough coins the wallet offers coins and nothing is revealed.
  wallet().coins = 5;
  m.useCoins(10);
  EXPECT_TRUE(wallet().panel_buy_coins->activeSelf());
  EXPECT_FALSE(cell(1).isSquareSolve);
  // The panel says why and shows the balance; opened by its own button, it only offers coins.
  EXPECT_EQ(wallet().txt_buy_title->text(), "عملاتك لا تكفي لهذا التلميح");
  EXPECT_EQ(wallet().txt_buy_balance->text(), "رصيدك: 5");
  wallet().panel_buy_coins->setActive(false);
  wallet().show_panel_coins();
  EXPECT_EQ(wallet().txt_buy_title->text(), "اشترِ عملات");
}

TEST_F(CrosswordPlayTest, TheLevelIsWonOnceTheLastCellIsSolvedAndTheFrontierMovesOn) {
  store().setInt("step", 4);
  engine::LogCapture log;
  open(plusLevel(), 4);
  press(cell(3));
  enter({meem, alef, hamza});
  EXPECT_FALSE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("square3"), 1) << "saved after each correct answer";
  press(cell(1));
  enter({baa});
  EXPECT_FALSE(frame().won_panel->activeSelf());
  enter({baa});
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(log.count("won !!"), 1);
  EXPECT_EQ(store().getInt("step"), 5);
  EXPECT_FALSE(store().hasKey("square3")) << "the win wipes the level's cells";
}

TEST_F(CrosswordPlayTest, SolvedCellsAreSavedAndRestoredOnTheFrontierStepOnlyAlsoAfterARestart) {
  store().setInt("step", 6);
  open(plusLevel(), 6);
  press(cell(1));
  enter({baa});
  controller().useCoins(10);  // reveals ا: not saved before the next correct answer
  EXPECT_FALSE(store().hasKey("square4"));
  enter({baa});
  EXPECT_EQ(store().keys(), (std::vector<std::string>{"coins", "square1", "square4", "square7", "step"}));

  restart();
  open(plusLevel(), 6);
  for (int k : {1, 4, 7}) {
    EXPECT_TRUE(cell(k).isSquareSolve) << k;
    EXPECT_EQ(cell(k).text->text, Chars::letter(controller().w.chars[static_cast<size_t>(k)]));
    EXPECT_EQ(cell(k).background->color, frame().green);
  }
  EXPECT_FALSE(cell(3).isSquareSolve);

  // A replay of an earlier step neither reads nor writes the keys.
  open(plusLevel(), 2);
  EXPECT_FALSE(cell(1).isSquareSolve);
  press(cell(3));
  enter({meem, alef, hamza});
  EXPECT_FALSE(store().hasKey("square3"));
}

TEST_F(CrosswordPlayTest, ALevelSavedWhollySolvedEndsAsSoonAsItOpens) {
  // Stopped after the last save but before the win: nothing would be left to press.
  store().setInt("step", 3);
  for (int k : {1, 3, 4, 5, 7}) store().setInt("square" + std::to_string(k), 1);
  open(plusLevel(), 3);
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 4);
}

TEST_F(CrosswordPlayTest, TapsOnTheScreenReachCellsAndStandButtons) {
  open(plusLevel());
  auto tap = [&](engine::GameObject& object) {
    const engine::ViewMapping mapping = engine::ViewMapping::of(*world);
    const engine::Rect px = mapping.toPixels(object.worldRect());
    auto& input = engine::PointerInput::of(*world);
    input.press({px.x + px.w / 2, px.y + px.h / 2});
    world->advanceFrames(1);
    input.release();
    world->advanceFrames(1);
  };
  tap(cell(3).gameObject());
  ASSERT_TRUE(selected(1));
  for (int letter : {meem, alef, hamza}) tap(freeButtonWith(letter)->gameObject());
  EXPECT_TRUE(cell(5).isSquareSolve);
  // The hint buttons are bound too: the letter hint on question 0 costs 10.
  tap(cell(1).gameObject());
  const int coins = wallet().coins;
  std::string error;
  tap(*engine::findObjectByPath(*world, "Canvas/help_panel/hint_btn_panel/btn_help_char", error));
  EXPECT_EQ(wallet().coins, coins - 10) << error;
  EXPECT_TRUE(cell(1).isSquareSolve);
}

TEST_F(CrosswordPlayTest, TheTutorialStepsThroughItsPanelsWithTheBoardAndTheFirstTwoPresses) {
  frame().now_step = 1;
  frame().checkLearn();
  ASSERT_TRUE(frame().isLearnMood);
  open(plusLevel(), 1);
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->panel(1)->activeSelf()) << "board built";
  press(cell(1));
  EXPECT_TRUE(overlay->panel(1, 1)->activeSelf());
  EXPECT_FALSE(overlay->panel(1)->activeSelf());
  press(*freeButtonWith(baa));
  world->advanceFrames(1);
  EXPECT_FALSE(frame().isLearnMood);
  EXPECT_EQ(world->findObjectOfType<LearnManger>(true), nullptr);
}

TEST_F(CrosswordPlayTest, OnAResumedTutorialASolvedCellKeepsTheFirstPanel) {
  // The first answer was solved in an earlier visit; a press on one of its cells opens no question.
  store().setInt("step", 1);
  for (int k : {1, 4, 7}) store().setInt("square" + std::to_string(k), 1);
  frame().now_step = 1;
  frame().checkLearn();
  open(plusLevel(), 1);
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  press(cell(4));
  EXPECT_TRUE(overlay->panel(1)->activeSelf()) << "still: choose a question";
  EXPECT_FALSE(overlay->panel(1, 1)->activeSelf());
  press(cell(3));
  EXPECT_TRUE(overlay->panel(1, 1)->activeSelf()) << "now: spell its answer";
}

}  // namespace
