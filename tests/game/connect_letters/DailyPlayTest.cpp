// The daily puzzle played through its scene by pointer input: which puzzle a date gets, found words, bonus
// words and the jar, the letter hint's payment, shuffle, the win's reward, and the day's play kept across a
// restart and a frontier win's wipe.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StoredKeys.h"
#include "tests/game/connect_letters/ConnectFixture.h"

namespace {

class DailyPlayTest : public ConnectFixture {
 protected:
  void SetUp() override { setToday("2027-01-02"); }

  int coins() { return wallet().coins; }
  // The letter a grid cell shows (empty while hidden).
  std::string cellText(int r, int c) {
    const Square3& square = controller().squares.at(static_cast<size_t>(r * controller().web.cols + c));
    return square.text ? square.text->text : "?";
  }
  std::string jarCount() { return controller().jar_count->text; }
};

TEST_F(DailyPlayTest, TheFirstThreeDatesGetTheEasyPuzzlesThenTheCycle) {
  // The fixture's cycle is three days long: a date's puzzle is days[day number mod 3].
  auto ofCycle = [](const engine::LocalDate& d) {
    const char* cycle[] = {"d1", "d2", "d3"};
    return std::string(cycle[d.dayNumber() % 3]);
  };
  const engine::LocalDate later{2027, 1, 6};
  const std::pair<const char*, std::string> plays[] = {
      {"2027-01-02", "i1"}, {"2027-01-03", "i2"}, {"2027-01-05", "i3"}, {"2027-01-06", ofCycle(later)}};
  for (const auto& [date, id] : plays) {
    setToday(date);
    EXPECT_EQ(openDaily().web.id, id) << date;
  }
  // The same date keeps its puzzle; a date before the first ones gets its day of the cycle, not an easy one.
  setToday("2027-01-03");
  EXPECT_EQ(openDaily().web.id, "i2");
  setToday("2026-12-30");
  EXPECT_EQ(openDaily().web.id, ofCycle({2026, 12, 30}));
}

TEST_F(DailyPlayTest, ATracedWordFillsItsCellsAndAgainFlashesThem) {
  openDaily();
  EXPECT_EQ(cellText(0, 0), "");
  ASSERT_TRUE(trace("كتاب"));
  EXPECT_TRUE(controller().board().found(0));
  EXPECT_EQ(cellText(0, 0), "ك");
  EXPECT_EQ(cellText(0, 3), "ب");
  EXPECT_EQ(cellText(1, 0), "") << "a crossing word's other cells stay hidden";
  ASSERT_TRUE(trace("كتاب"));
  EXPECT_TRUE(controller().squares[0].anim->isPlaying("flash"));
  // A word of no list shakes the tiles it took.
  ASSERT_TRUE(trace("تيب"));
  EXPECT_TRUE(controller().btns[1]->anim->isPlaying("shake"));
  EXPECT_EQ(jarCount(), "0");
}

TEST_F(DailyPlayTest, BonusWordsGoInTheJarOnceAndEveryFifthPays) {
  openDaily();
  const int before = coins();
  ASSERT_TRUE(trace("تاب"));
  ASSERT_TRUE(trace("تاب"));
  EXPECT_EQ(jarCount(), "1") << "counted once";
  EXPECT_TRUE(controller().jar_anim->isPlaying("full")) << "the word again only shakes the jar";
  for (const char* word : {"كاتب", "بات", "كبت"}) ASSERT_TRUE(trace(word));
  EXPECT_EQ(jarCount(), "4");
  EXPECT_EQ(coins(), before);
  ASSERT_TRUE(trace("يكتب"));
  EXPECT_EQ(coins(), before + 10) << "the fifth pays";
  // A grid word is never a bonus word, even when the list holds it.
  ASSERT_TRUE(trace("كتب"));
  EXPECT_EQ(jarCount(), "5");
}

TEST_F(DailyPlayTest, ADateBeforeTheLastOneWonPlaysButPaysNothing) {
  record().addDates({today() + 3});
  openDaily();
  const int before = coins();
  for (const char* word : {"تاب", "كاتب", "بات", "كبت", "يكتب"}) ASSERT_TRUE(trace(word));
  solve();
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(controller().txt_reward->text(), "حللت لغز اليوم");
  EXPECT_FALSE(record().won(today())) << "the calendar keeps the dates as they were won";
}

TEST_F(DailyPlayTest, TheLetterHintPaysOncePerLetterAndNeverWhenNothingIsLeft) {
  openDaily();
  const int before = coins();
  controller().useCoins();
  EXPECT_EQ(coins(), before - 10);
  EXPECT_EQ(cellText(0, 0), "ك") << "the first unfinished word's first letter";
  // The video gives the next one for nothing.
  AdsManger::instance->finshVideo();
  world->advanceFrames(2);
  EXPECT_EQ(cellText(0, 1), "ت");
  EXPECT_EQ(coins(), before - 10);
  // The hint fills كتاب, then the other two, word by word, to the win.
  int paid = 1;
  while (controller().hasLetterToReveal()) {
    controller().useCoins();
    ++paid;
  }
  EXPECT_EQ(coins(), before - 10 * paid + 25) << "each letter paid once, then the win's reward";
  EXPECT_TRUE(controller().board().allFound());
  const int afterWin = coins();
  controller().useCoins();
  controller().useVideo();
  EXPECT_EQ(coins(), afterWin) << "nothing is left to reveal: nothing is charged";
}

TEST_F(DailyPlayTest, ShuffleMovesTheLettersAndKeepsTheFoundWords) {
  openDaily();
  ASSERT_TRUE(trace("كتب"));
  std::string before;
  for (size_t i = 0; i < controller().board().wheelSize(); ++i) before += controller().btns[i]->text->text;
  controller().shuffle();
  std::string after;
  for (size_t i = 0; i < controller().board().wheelSize(); ++i) after += controller().btns[i]->text->text;
  EXPECT_NE(after, before);
  EXPECT_TRUE(controller().board().found(1));
  EXPECT_EQ(cellText(2, 0), "ب");
  // The new places spell as well as the old.
  ASSERT_TRUE(trace("بيت"));
  EXPECT_TRUE(controller().board().found(2));
}

TEST_F(DailyPlayTest, WinningPaysTheRewardShowsTheStreakAndGoesBackToTheMenu) {
  openDaily();
  const int before = coins();
  solve();
  EXPECT_EQ(coins(), before + 25);
  ASSERT_TRUE(controller().panel_daily_won->activeSelf());
  EXPECT_EQ(controller().txt_reward->text(), "+25 عملة");
  EXPECT_EQ(controller().txt_streak->text(), "سلسلة الأيام: 1");
  EXPECT_EQ(stored::frontier(*world), 1) << "the map's frontier is not the daily's";
  // Opening the day again shows it solved and pays nothing.
  openDaily();
  world->advanceSeconds(1);
  EXPECT_TRUE(controller().panel_daily_won->activeSelf());
  EXPECT_EQ(controller().txt_reward->text(), "حللت لغز اليوم");
  EXPECT_EQ(coins(), before + 25);
  // The next day: streak 2, 30 coins.
  setToday("2027-01-03");
  openDaily();
  solve();
  EXPECT_EQ(coins(), before + 25 + 30);
  EXPECT_EQ(controller().txt_streak->text(), "سلسلة الأيام: 2");
  controller()
      .panel_daily_won->childNamed("card")
      ->childNamed("btn_menu")
      ->getComponent<engine::Button>()
      ->click();
  world->advanceFrames(2);
  EXPECT_EQ(world->activeSceneName(), "Main");
}

TEST_F(DailyPlayTest, TheRewardAndTheBonusCoinsGoIntoTheCoinLedgerByKind) {
  coin_ledger::adoptAccount(*world, {"account", "secret"});
  openDaily();
  for (const char* word : {"تاب", "كاتب", "بات", "كبت", "يكتب"}) ASSERT_TRUE(trace(word));
  solve();
  std::vector<std::string> kinds;
  for (const coin_ledger::Change& change : coin_ledger::pending(*world))
    kinds.push_back(change.kind + ":" + std::to_string(change.amount));
  EXPECT_EQ(kinds, (std::vector<std::string>{"bonus:10", "daily:25"}));
}

TEST_F(DailyPlayTest, TheDaysPlayComesBackAfterARestartAndOutlivesAFrontierWin) {
  openDaily();
  ASSERT_TRUE(trace("كتاب"));
  ASSERT_TRUE(trace("تاب"));
  controller().useCoins();
  restartGame();
  setToday("2027-01-02");
  // A frontier step won meanwhile wipes the progress store; the daily state is not in it.
  frame().now_step = stored::frontier(*world);
  frame().won();
  world->advanceFrames(2);
  EXPECT_EQ(stored::frontier(*world), 2);
  openDaily();
  EXPECT_TRUE(controller().board().found(0));
  EXPECT_EQ(cellText(1, 0), "ت") << "the revealed letter";
  EXPECT_EQ(jarCount(), "1");
  EXPECT_EQ(controller().bonusFound(), std::vector<std::string>{"تاب"});
  // Another day starts afresh.
  setToday("2027-01-03");
  openDaily();
  EXPECT_FALSE(controller().board().found(0));
  EXPECT_EQ(jarCount(), "0");
}

TEST_F(DailyPlayTest, TheFirstDailyPuzzleShowsItsTutorialOnce) {
  openDaily();
  ASSERT_TRUE(controller().daily_tutorial->activeSelf());
  world->advanceSeconds(1.2);
  // The hand goes over the first word's tiles.
  const engine::Vec2 hand = controller().hand->rect().anchoredPosition;
  EXPECT_GT(hand.y, -800) << "on the wheel, not parked off the screen";
  ASSERT_TRUE(trace("كتب"));
  EXPECT_FALSE(controller().daily_tutorial->activeSelf()) << "the first tile pressed puts it away";
  setToday("2027-01-03");
  openDaily();
  EXPECT_FALSE(controller().daily_tutorial->activeSelf());
}

}  // namespace

namespace {

// A step of the map may carry a connect-letters record too: it plays the same board and ends through the
// frame's won, as every kind's step does, leaving the daily record alone.
TEST_F(DailyPlayTest, AStepOfTheMapEndsThroughTheFramesWin) {
  DailyPool pool;
  ASSERT_EQ(readDailyPool(testfiles::readFile(fixtureFile("daily_puzzles.json")), pool), "");
  ConnectHandOver& given = HandOver::in(*world).of<ConnectHandOver>();
  given.web = pool.intro[0];
  given.daily = false;
  frame().now_step = stored::frontier(*world);
  world->loadScene("Game3");
  world->advanceFrames(3);
  EXPECT_FALSE(controller().daily_tutorial->activeSelf());
  ASSERT_TRUE(trace("كتاب"));
  EXPECT_EQ(store().getInt("Game3_word0", 0), 1) << "the frontier step's found word";
  ASSERT_TRUE(trace("كتب"));
  ASSERT_TRUE(trace("بيت"));
  world->advanceFrames(2);
  EXPECT_EQ(stored::frontier(*world), 2);
  EXPECT_TRUE(record().datesWon().empty());
}

}  // namespace
