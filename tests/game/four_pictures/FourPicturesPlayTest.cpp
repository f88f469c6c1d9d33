// The four-pictures board and its play through the real controller: the cells by answer length, letters
// placed and taken back, a wrong and a right full answer, the letter hint and its payment, the frontier
// step's saved cells, the tutorial events and the enlarged picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/LearnManger.h"
#include "game/Script_main/StoredKeys.h"
#include "game/puzzles/four_pictures/PictureZoom.h"
#include "tests/game/OneLetterWrong.h"
#include "tests/game/four_pictures/FourPicturesFixture.h"

namespace {

using namespace letters;

class FourPicturesPlayTest : public FourPicturesFixture {
 protected:
  int freeButtons() {
    return static_cast<int>(std::count_if(controller().btns.begin(), controller().btns.end(), [](auto& ref) {
      return ref->id_square_link == -1 && sameColor(ref->background->color, engine::Color::white());
    }));
  }
  engine::Color black() { return frame().black; }
  engine::Color red() { return frame().red; }
  engine::Color green() { return frame().green; }
};

TEST_F(FourPicturesPlayTest, CellSizeFollowsTheAnswerLength) {
  const std::vector<std::pair<int, float>> table = {{0, 50}, {1, 50}, {2, 70}, {4, 70},  {5, 60},  {6, 55},
                                                    {7, 50}, {8, 45}, {9, 40}, {10, 35}, {11, 30}, {20, 30}};
  for (const auto& [n, size] : table) EXPECT_EQ(Manger4::squareSize(n), size) << n << " letters";

  // Built on the board: one cell per letter, in answer order from the right.
  for (const auto& [n, size] : std::vector<std::pair<int, float>>{{1, 50}, {2, 70}, {7, 50}, {11, 30}}) {
    SCOPED_TRACE(std::to_string(n) + " letters");
    web_item4 w;
    for (int i = 0; i < n; ++i) w.ans.push_back(10 + i);
    w.btns = w.ans;
    open(w);
    ASSERT_EQ(controller().squares.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(cell(static_cast<size_t>(i)).gameObject().rect().sizeDelta.x, size);
    if (n > 1) {
      EXPECT_GT(cell(0).gameObject().worldRect().x, cell(1).gameObject().worldRect().x)
          << "cell 0 is on the right";
    }
  }
}

TEST_F(FourPicturesPlayTest, TheButtonsShowTheLevelsLettersAndTheRestAreNotShown) {
  web_item4 w = seaLevel();
  w.btns.resize(9);
  open(w);
  for (size_t j = 0; j < 9; ++j) {
    EXPECT_EQ(button(j).id, static_cast<int>(j));
    EXPECT_EQ(button(j).num_char, w.btns[j]);
    EXPECT_EQ(button(j).text->text, Chars::letter(w.btns[j]));
  }
  for (size_t j = 9; j < 12; ++j) EXPECT_FALSE(button(j).gameObject().activeSelf()) << "button " << j;
  EXPECT_EQ(controller().imgs[2]->texture, controller().myTexture[2]);
}

TEST_F(FourPicturesPlayTest, ATakenBackLetterLeavesAGapThatTheNextPressFillsFirst) {
  open(seaLevel());
  spell({baa, haa});
  EXPECT_EQ(shown(), "بح_");
  EXPECT_EQ(cell(1).id_btn_link, 4);
  EXPECT_EQ(button(4).id_square_link, 1);
  EXPECT_TRUE(sameColor(colorOf(button(4)), frame().select2));

  // Taken back by its cell: the button is free and white again.
  press(cell(1));
  EXPECT_EQ(shown(), "ب__");
  EXPECT_EQ(cell(1).num_char, -1);
  EXPECT_EQ(cell(1).id_btn_link, -1);
  EXPECT_EQ(button(4).id_square_link, -1);
  EXPECT_TRUE(sameColor(colorOf(button(4)), engine::Color::white()));
  spell({meem});
  EXPECT_EQ(shown(), "بم_");

  // Taken back by its button, then the gap filled first.
  press(button(0));
  EXPECT_EQ(shown(), "ب__");
  spell({raa});
  EXPECT_EQ(shown(), "بر_");
  // An empty cell pressed changes nothing.
  press(cell(2));
  EXPECT_EQ(shown(), "بر_");
}

TEST_F(FourPicturesPlayTest, AWrongFullAnswerTurnsRedAndAnyTakeBackTurnsItBlack) {
  open(seaLevel());
  engine::LogCapture log;
  spell({raa, haa, baa});
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(colorOf(cell(i)), red())) << "cell " << i;
  EXPECT_TRUE(controller().parent_squares->getComponent<engine::Animation>()->isPlaying("shake"));
  EXPECT_FALSE(controller().solved());
  EXPECT_TRUE(controller().parent_btns->activeSelf());
  // Nothing more fits: a free button changes nothing.
  spell({meem});
  EXPECT_EQ(shown(), "رحب");

  // Taking back a letter by its button: the others stay, all black.
  press(button(4));
  EXPECT_EQ(shown(), "ر_ب");
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(colorOf(cell(i)), black())) << "cell " << i;

  // Red again, then a take-back by a cell; a fixed cell stays green throughout.
  press(cell(0));
  controller().showChar();
  world.advanceFrames(1);
  EXPECT_EQ(shown(), "ب_ب");
  spell({meem});
  EXPECT_TRUE(sameColor(colorOf(cell(1)), red()));
  EXPECT_TRUE(sameColor(colorOf(cell(0)), green()));
  press(cell(2));
  EXPECT_TRUE(sameColor(colorOf(cell(1)), black()));
  EXPECT_TRUE(sameColor(colorOf(cell(0)), green()));
  EXPECT_EQ(store().getInt("step", 1), 1) << "no win";
}

TEST_F(FourPicturesPlayTest, AnAnswerWrongInOneLetterIsRefusedWhereverThatLetterIs) {
  for (const std::vector<int>& wrong : wrongInOneLetter(seaLevel().ans, meem)) {
    SCOPED_TRACE(::testing::PrintToString(wrong));
    store().setInt("step", 5);
    open(seaLevel(), 5);
    spell(wrong);
    EXPECT_FALSE(controller().solved());
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(colorOf(cell(i)), red())) << "cell " << i;
    EXPECT_TRUE(controller().parent_btns->activeSelf());
    celebrate();
    EXPECT_EQ(store().getInt("step"), 5) << "no win";
  }
}

TEST_F(FourPicturesPlayTest, TheRightAnswerIsCelebratedThenWon) {
  store().setInt("step", 5);
  open(seaLevel(), 5);
  spell({baa, haa, raa});
  EXPECT_TRUE(controller().solved());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(sameColor(colorOf(cell(i)), green()));
    EXPECT_TRUE(cell(i).isCharShown);
  }
  EXPECT_FALSE(controller().parent_btns->activeSelf());
  // Won at once, celebrated before the won panel shows.
  EXPECT_EQ(store().getInt("step"), 6);
  EXPECT_FALSE(frame().won_panel->activeSelf());
  // A fixed cell cannot be taken back, and nothing is charged for a hint now.
  press(cell(1));
  EXPECT_EQ(shown(), "بحر");
  const int coins = wallet().coins;
  controller().useCoins();
  EXPECT_EQ(wallet().coins, coins);

  celebrate();
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 6);
  EXPECT_EQ(wallet().coins, coins) << "paid once, when solved";
}

// Leaving in the second the right answer is celebrated, by the map button or by the back key and its
// yes: the win is kept (frontier, reward, the level's cells wiped), not lost until the step is reopened.
TEST_F(FourPicturesPlayTest, LeavingDuringTheCelebrationKeepsTheWin) {
  struct Exit {
    const char* name;
    void (*leave)(Manger_base&);
  };
  const Exit exits[] = {
      {"the map button", [](Manger_base& f) { f.Qut_btn(true); }},
      {"back and yes",
       [](Manger_base& f) {
         f.Qut_btn(false);
         f.Qut_btn(true);
       }},
  };
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.name);
    store().deleteAll();
    store().setInt("step", 5);
    wallet().loadBalance();
    open(seaLevel(), 5);
    spell({baa, haa, raa});
    world.advanceSeconds(0.3);
    ASSERT_FALSE(frame().won_panel->activeSelf()) << "still celebrating";
    exit.leave(frame());
    world.advanceSeconds(Manger4::celebrationSeconds + 1);
    EXPECT_EQ(world.activeSceneName(), "Map");
    EXPECT_EQ(store().getInt("step"), 6);
    EXPECT_GE(stored::coins.read(store()), 110);
    EXPECT_FALSE(store().hasKey("square0")) << "the won level's cells were saved as if it were open";
  }
}

TEST_F(FourPicturesPlayTest, ARevealedLetterFreesTheButtonInItsCellAndUsesUpNone) {
  open(seaLevel());
  spell({raa});
  EXPECT_EQ(freeButtons(), 11);
  controller().showChar();
  world.advanceFrames(1);
  EXPECT_EQ(shown(), "ب__");
  EXPECT_TRUE(cell(0).isCharShown);
  EXPECT_EQ(cell(0).id_btn_link, -2);
  EXPECT_EQ(cell(0).num_char, baa);
  EXPECT_TRUE(sameColor(colorOf(cell(0)), green()));
  EXPECT_EQ(freeButtons(), 12) << "the ر button is free again, and no ب is used up";

  // The next press goes to the cell after the revealed one; both ب buttons can still be placed.
  spell({baa, baa});
  EXPECT_EQ(shown(), "ببب");
  EXPECT_TRUE(sameColor(colorOf(cell(1)), red()));
  EXPECT_TRUE(sameColor(colorOf(cell(0)), green()));
}

TEST_F(FourPicturesPlayTest, RevealingTheLastMissingLetterEndsTheLevel) {
  store().setInt("step", 5);
  open(seaLevel(), 5);
  spell({baa, haa});
  controller().showChar();
  world.advanceFrames(1);
  EXPECT_EQ(shown(), "بحر");
  EXPECT_TRUE(controller().solved());
  celebrate();
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 6);
}

TEST_F(FourPicturesPlayTest, TheHintButtonsPayThroughTheWalletOrOfferAVideo) {
  open(seaLevel());
  wallet().coins = 100;
  controller().useCoins();
  world.advanceFrames(1);
  EXPECT_EQ(wallet().coins, 90);
  EXPECT_EQ(store().getInt("coins"), 90);
  EXPECT_EQ(shown(), "ب__");

  // Too few coins: the buy-coins panel, nothing revealed.
  wallet().coins = 9;
  controller().useCoins();
  world.advanceFrames(1);
  EXPECT_EQ(wallet().coins, 9);
  EXPECT_TRUE(wallet().panel_buy_coins->activeSelf());
  EXPECT_EQ(shown(), "ب__");

  // No video to show on the desktop: its notice. A watched video's reward reveals the next letter.
  controller().useVideo();
  world.advanceFrames(1);
  EXPECT_TRUE(frame().panel_no_video->activeSelf());
  EXPECT_EQ(shown(), "ب__");
  giveVideoHint(world);
  EXPECT_EQ(shown(), "بح_");
  EXPECT_EQ(wallet().coins, 9);
}

TEST_F(FourPicturesPlayTest, TheFrontierStepComesBackWithItsRevealedCellsAndEveryButtonFree) {
  store().setInt("step", 5);
  open(seaLevel(), 5);
  controller().showChar();
  spell({haa});
  world.advanceFrames(1);
  EXPECT_EQ(shown(), "بح_");
  leave();
  ASSERT_EQ(world.activeSceneName(), "Map");
  EXPECT_EQ(store().getInt("square0"), 1);
  EXPECT_FALSE(store().hasKey("square1")) << "a placed letter is not saved";

  open(seaLevel(), 5);
  EXPECT_EQ(shown(), "ب__");
  EXPECT_TRUE(cell(0).isCharShown);
  EXPECT_EQ(cell(0).id_btn_link, -2);
  EXPECT_TRUE(sameColor(colorOf(cell(0)), green()));
  EXPECT_EQ(freeButtons(), 12);
  spell({haa, raa});
  EXPECT_TRUE(controller().solved());
}

TEST_F(FourPicturesPlayTest, ReplayingAnEarlierStepNeitherReadsNorWritesItsCells) {
  store().setInt("step", 9);
  // What the frontier step saved.
  store().setInt("square1", 1);
  open(seaLevel(), 5);
  EXPECT_EQ(shown(), "___");
  controller().showChar();
  world.advanceFrames(1);
  leave();
  EXPECT_FALSE(store().hasKey("square0"));
  EXPECT_EQ(store().getInt("square1"), 1);
}

TEST_F(FourPicturesPlayTest, EveryCellSavedAsFixedEndsTheLevelWhenItOpens) {
  store().setInt("step", 5);
  for (const char* key : {"square0", "square1", "square2"}) store().setInt(key, 1);
  open(seaLevel(), 5);
  EXPECT_TRUE(controller().solved());
  celebrate();
  EXPECT_EQ(store().getInt("step"), 6);
}

TEST_F(FourPicturesPlayTest, TheTutorialShowsItsPanelWhenBuiltAndEndsAtTheFirstPress) {
  store().setInt("step", 3);
  ASSERT_TRUE(launch(3));
  auto* overlay = world.findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(frame().isLearnMood);
  EXPECT_TRUE(overlay->panel(4)->activeInHierarchy());
  // The hand points at a key holding the answer's first letter.
  world.advanceSeconds(0.5);
  const engine::Vec2 fingertip = overlay->panel(4)->childNamed("hand")->rect().anchoredPosition;
  const int first = controller().board().buttonForNextLetter();
  ASSERT_GE(first, 0);
  EXPECT_EQ(controller().board().buttonLetter(static_cast<size_t>(first)), controller().board().answerLetter(0));
  EXPECT_TRUE(button(static_cast<size_t>(first)).gameObject().worldRect().contains(fingertip));
  press(button(0));
  EXPECT_EQ(world.findObjectOfType<LearnManger>(true), nullptr);
  EXPECT_FALSE(frame().isLearnMood);
  EXPECT_EQ(cell(0).num_char, button(0).num_char) << "the press also placed its letter";
}

TEST_F(FourPicturesPlayTest, ATapOnAPictureEnlargesItAndAnotherTapClosesIt) {
  open(seaLevel());
  auto* zoom = world.findObjectOfType<PictureZoom>(true);
  ASSERT_NE(zoom, nullptr);
  EXPECT_FALSE(zoom->isOpen());
  controller().panel_img3->gameObject().getComponent<engine::Button>()->click();
  world.advanceFrames(1);
  EXPECT_TRUE(zoom->isOpen());
  EXPECT_EQ(zoom->picture->texture, controller().myTexture[2]);
  zoom->gameObject().getComponent<engine::Button>()->click();
  world.advanceFrames(1);
  EXPECT_FALSE(zoom->isOpen());
  EXPECT_EQ(shown(), "___");
}

TEST_F(FourPicturesPlayTest, ALevelTheLauncherDidNotCheckBuildsNothingAndLogsWhy) {
  web_item4 w = seaLevel();
  w.ans.push_back(40);
  engine::LogCapture log;
  open(w);
  EXPECT_TRUE(controller().squares.empty());
  EXPECT_TRUE(log.containsError("Manger4: the level cannot be built: answer letter 4 has code 40"));
  press(button(0));
  controller().showChar();
  world.advanceFrames(1);
  EXPECT_FALSE(controller().solved());
}

}  // namespace
