// Bonus words in the letter grid, over a small reviewed list of the test's own: a listed word traced that is
// not an answer flashes, goes into the jar once, every fifth pays 10 coins through the wallet, and never
// finds a word or wins; the frontier step keeps its bonus words with its state until its win wipes them,
// and a replayed step pays nothing.
#include <gtest/gtest.h>

#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

// On threeWords()'s grid (ق م ب / س ر ا / م ك ب): رسم, كرم, برق, سرب, مرق, and its answer قمر.
constexpr const char* kList = "رسم\nكرم\nبرق\nسرب\nمرق\nقمر\n";
const std::vector<std::vector<int>> kBonusPaths = {{4, 3, 6}, {7, 4, 1}, {2, 4, 0}, {3, 4, 8}, {6, 4, 0}};

class ScatteredBonusTest : public ScatteredFixture {
 protected:
  void SetUp() override {
    ScatteredFixture::SetUp();
    useList();
  }
  void useList() { world->service<BonusWordList>() = BonusWordList::parse(kList); }
  std::string jar() { return controller().txt_bonus->text; }
  bool anyFound() {
    for (size_t i = 0; i < controller().web.qus.size(); ++i)
      if (found(i)) return true;
    return false;
  }
};

TEST_F(ScatteredBonusTest, AListedWordGoesIntoTheJarOnceAndEveryFifthPays) {
  store().setInt("step", 30);
  open(threeWords(), 30);
  EXPECT_EQ(jar(), "0/5");
  const int coins = wallet().coins;

  trace(kBonusPaths[0]);
  EXPECT_EQ(jar(), "1/5");
  EXPECT_TRUE(tile(4).flash->isPlaying()) << "the tiles flash";
  EXPECT_EQ(tile(4).flash->gameObject().getComponent<engine::Image>()->color, controller().bonus_color);
  trace(kBonusPaths[0]);
  EXPECT_EQ(jar(), "1/5") << "counted once";
  for (size_t k = 1; k < 4; ++k) trace(kBonusPaths[k]);
  EXPECT_EQ(jar(), "4/5");
  EXPECT_EQ(wallet().coins, coins);
  trace(kBonusPaths[4]);
  EXPECT_EQ(jar(), "5/10");
  EXPECT_EQ(wallet().coins, coins + 10);
  EXPECT_EQ(store().getInt("coins"), coins + 10);

  // No word of the level came of it, and the level goes on.
  EXPECT_FALSE(anyFound());
  world->advanceSeconds(1);
  EXPECT_FALSE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 30);
}

TEST_F(ScatteredBonusTest, AnAnswerOrAnUnlistedWordIsNoBonus) {
  open(threeWords(), 30);
  // ك ر ق: traceable, not listed.
  trace({7, 4, 0});
  EXPECT_EQ(jar(), "0/5");
  EXPECT_EQ(tile(4).flash->gameObject().getComponent<engine::Image>()->color.g,
            controller().trace_view->refusedFlashColor.g)
      << "refused in red";
  // The answer قمر is in the list too: it is found as the answer, not put in the jar.
  trace({0, 1, 4});
  EXPECT_TRUE(found(0));
  EXPECT_EQ(jar(), "0/5");
}

TEST_F(ScatteredBonusTest, TheFrontierStepKeepsItsBonusWordsUntilItsWinWipesThem) {
  store().setInt("step", 30);
  open(threeWords(), 30);
  trace(kBonusPaths[0]);
  trace(kBonusPaths[1]);
  const int coins = wallet().coins;

  restart();
  useList();
  open(threeWords(), 30);
  EXPECT_EQ(jar(), "2/5");
  trace(kBonusPaths[1]);
  EXPECT_EQ(jar(), "2/5") << "found before the restart";
  EXPECT_EQ(wallet().coins, coins);

  for (const auto& word : threeWords().qus) trace(word.ans);
  EXPECT_EQ(store().getInt("step"), 31);
  EXPECT_FALSE(store().hasKey(Manger2::bonusWordsKey));
}

TEST_F(ScatteredBonusTest, AReplayedStepCountsBonusWordsButKeepsAndPaysNothing) {
  store().setInt("step", 31);
  open(threeWords(), 30);
  const int coins = wallet().coins;
  for (const auto& path : kBonusPaths) trace(path);
  EXPECT_EQ(jar(), "5/10");
  EXPECT_EQ(wallet().coins, coins);
  EXPECT_FALSE(store().hasKey(Manger2::bonusWordsKey));
}

}  // namespace
