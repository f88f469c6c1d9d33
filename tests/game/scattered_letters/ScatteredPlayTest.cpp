// Tracing the scattered letters: paths by pointer, the distance rule, the check on release, the colour cycle,
// hints, the frontier step's saved words and the tutorial.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Script_main/LearnManger.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

using ScatteredPlayTest = ScatteredFixture;
using namespace letters;

const engine::Color kWhite = engine::Color::white();
const engine::Color kGreen = Manger2::hintLetterColor;

// `n` one-tile words along a row: word i is tile i.
web_item2 oneTileWords(int n) {
  std::vector<int> chars;
  std::vector<std::vector<int>> words;
  for (int i = 0; i < n; ++i) {
    chars.push_back(baa);
    words.push_back({i});
  }
  return gridLevel(1, n, chars, words);
}

TEST_F(ScatteredPlayTest, AWordTracedInOrderIsFoundAndBackwardsIsRefusedAndUndone) {
  Manger2& m = open(threeWords());
  // باب backwards spells the same letters, but the path is not the word's.
  EXPECT_EQ(timesPlayed(&SoundsManger::false_effect, [&] { trace({8, 5, 2}); }), 1);
  EXPECT_FALSE(found(1));
  EXPECT_TRUE(m.selected_btns.empty());
  for (int k : {8, 5, 2}) {
    EXPECT_EQ(background(k), kWhite) << k;
    EXPECT_FALSE(tile(k).isBtnClicked);
    EXPECT_FALSE(tile(k).isBtnSolved);
  }

  EXPECT_EQ(timesPlayed(&SoundsManger::true_effect, [&] { trace({2, 5, 8}); }), 1);
  EXPECT_TRUE(found(1));
  EXPECT_TRUE(m.selected_btns.empty());
  for (int k : {2, 5, 8}) {
    EXPECT_EQ(background(k), cycle(0)) << k;
    EXPECT_EQ(tile(k).text->color, kWhite);
    EXPECT_TRUE(tile(k).isBtnSolved);
  }
  EXPECT_EQ(m.now_color_open, 1);
  // A solved tile no longer joins a path.
  tile(2).touch();
  EXPECT_TRUE(m.selected_btns.empty());
}

TEST_F(ScatteredPlayTest, ADiagonalNeighbourJoinsAndATileTwoAwayIsRefusedWithTheLimit) {
  Manger2& m = open(threeWords(), 30, nullptr, [](Manger2& c) { c.tilePitch = 100; });
  engine::LogCapture log;
  pointer().press(pixelOf(0));
  world->advanceFrames(1);
  // Tile 2 is two tiles along the top row: refused, the path stays as it was.
  pointer().moveTo(pixelOf(2));
  world->advanceFrames(1);
  EXPECT_EQ(m.selected_btns, (std::vector<int>{0}));
  EXPECT_EQ(log.count("max : 150"), 1);
  EXPECT_EQ(background(2), kWhite);
  // The middle tile is the diagonal neighbour of tile 0.
  pointer().moveTo(pixelOf(4));
  world->advanceFrames(1);
  EXPECT_EQ(m.selected_btns, (std::vector<int>{0, 4}));
  EXPECT_EQ(background(4), frame().select2);
  EXPECT_TRUE(tile(4).isBtnClicked);
  // Back onto a tile already in the path: nothing.
  pointer().moveTo(pixelOf(0));
  world->advanceFrames(1);
  EXPECT_EQ(m.selected_btns, (std::vector<int>{0, 4}));
  pointer().release();
  world->advanceFrames(1);
  EXPECT_TRUE(m.selected_btns.empty());
  EXPECT_FALSE(tile(0).isBtnClicked);
  // A release with no path: no check, no sound.
  EXPECT_EQ(timesPlayed(&SoundsManger::false_effect, [&] { m.checkAns(); }), 0);
}

TEST_F(ScatteredPlayTest, FoundWordsTakeTheSixColoursInTurnAndTheSeventhStartsAgain) {
  open(oneTileWords(8));
  for (int i = 0; i < 7; ++i) trace({i});
  for (int i = 0; i < 7; ++i) EXPECT_EQ(background(i), cycle(i % 6)) << i;
  EXPECT_EQ(background(6), background(0));
  EXPECT_EQ(controller().now_color_open, 1);
}

TEST_F(ScatteredPlayTest, SavedWordsComeBackInWordOrderColoursAndTheCycleGoesOnFromThere) {
  store().setInt("step", 30);
  open(threeWords(), 30);
  trace({3, 6, 7});
  trace({0, 1, 4});
  EXPECT_EQ(store().getInt("panel_Words2"), 1);
  EXPECT_EQ(store().getInt("panel_Words0"), 1);
  EXPECT_FALSE(store().hasKey("panel_Words1"));

  restart();
  open(threeWords(), 30);
  EXPECT_TRUE(found(0));
  EXPECT_FALSE(found(1));
  EXPECT_TRUE(found(2));
  // Found 2 then 0, restored 0 then 2.
  EXPECT_EQ(background(0), cycle(0));
  EXPECT_EQ(background(3), cycle(1));
  EXPECT_TRUE(tile(3).isBtnSolved);
  trace({2, 5, 8});
  EXPECT_EQ(background(2), cycle(2));
  world->advanceSeconds(1);
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(ScatteredPlayTest, LeavingWhileTheLastWordLandsKeepsTheWinAndShowsNoWonPanel) {
  store().setInt("step", 30);
  open(threeWords(), 30);
  trace({0, 1, 4});
  trace({2, 5, 8});
  trace({3, 6, 7});
  frame().Qut_btn(true);
  world->advanceSeconds(6);
  EXPECT_EQ(world->activeSceneName(), "Map");
  EXPECT_EQ(store().getInt("step"), 31);
  EXPECT_FALSE(frame().won_panel->activeSelf()) << "the level was left before its panel came";
}

TEST_F(ScatteredPlayTest, BelowTheFrontierNothingIsSavedOrRestored) {
  store().setInt("step", 31);
  open(threeWords(), 30);
  trace({0, 1, 4});
  EXPECT_FALSE(store().hasKey("panel_Words0"));
  store().setInt("panel_Words1", 1);
  open(threeWords(), 30);
  EXPECT_FALSE(found(1));
}

TEST_F(ScatteredPlayTest, HintsRevealTheFirstUnfinishedWordALetterAtATimeAndTheLastOneFindsIt) {
  store().setInt("step", 30);
  Manger2& m = open(threeWords(), 30);
  EXPECT_EQ(timesPlayed(&SoundsManger::collect_help, [&] { m.showChar(); }), 1);
  EXPECT_TRUE(tile(0).isHintOpen);
  EXPECT_EQ(tile(0).text->color, kGreen);
  EXPECT_EQ(tile(0).text->fontStyle, engine::FontStyle::BoldAndItalic);
  EXPECT_FALSE(tile(1).isHintOpen);
  EXPECT_FALSE(found(0));

  m.showChar();
  EXPECT_TRUE(tile(1).isHintOpen);
  EXPECT_FALSE(found(0));
  m.showChar();
  EXPECT_TRUE(found(0));
  EXPECT_EQ(background(4), cycle(0));
  EXPECT_EQ(tile(4).text->color, kWhite);
  EXPECT_EQ(tile(4).text->fontStyle, engine::FontStyle::BoldAndItalic);
  // checkWon ran: the found word is saved.
  EXPECT_EQ(store().getInt("panel_Words0"), 1);

  // The next hint goes to word 1, whose revealed letter can still be traced.
  m.showChar();
  EXPECT_TRUE(tile(2).isHintOpen);
  trace({2, 5, 8});
  EXPECT_TRUE(found(1));

  // Revealed letters are not saved: word 2's first letter, after a restart, is plain again.
  controller().showChar();
  EXPECT_TRUE(tile(3).isHintOpen);
  restart();
  open(threeWords(), 30);
  EXPECT_FALSE(tile(3).isHintOpen);
  EXPECT_EQ(tile(3).text->color, widgets::kInk);
}

TEST_F(ScatteredPlayTest, WithEveryWordFoundAHintOnlySounds) {
  Manger2& m = open(threeWords(), 30);
  EXPECT_EQ(solveScattered(*world).failure, "");
  const engine::Color before = background(0);
  EXPECT_FALSE(m.hasLetterToReveal());
  EXPECT_EQ(timesPlayed(&SoundsManger::collect_help, [&] { m.showChar(); }), 1);
  for (int k = 0; k < 9; ++k) EXPECT_FALSE(tile(k).isHintOpen) << k;
  EXPECT_EQ(background(0), before);
  EXPECT_EQ(m.now_color_open, 3);
}

TEST_F(ScatteredPlayTest, TheHintKeysPayTenCoinsOrOfferAVideo) {
  Manger2& m = open(threeWords(), 30);
  const int coins = wallet().coins;
  m.useCoins();
  world->advanceFrames(1);
  EXPECT_EQ(wallet().coins, coins - 10);
  EXPECT_TRUE(tile(0).isHintOpen);

  wallet().coins = 5;
  m.useCoins();
  world->advanceFrames(1);
  EXPECT_TRUE(wallet().panel_buy_coins->activeSelf());
  EXPECT_FALSE(tile(1).isHintOpen);

  m.useVideo();
  world->advanceFrames(1);
  EXPECT_TRUE(frame().panel_no_video->activeSelf());

  // Nothing left to reveal: no charge.
  // The notices cover the board.
  wallet().panel_buy_coins->setActive(false);
  frame().panel_no_video->setActive(false);
  wallet().coins = 100;
  ASSERT_EQ(solveScattered(*world).failure, "");
  frame().won_panel->setActive(false);
  m.useCoins();
  EXPECT_EQ(wallet().coins, 100);
}

TEST_F(ScatteredPlayTest, WinningTheFrontierStepWipesItsWordsAndMovesTheFrontierOn) {
  store().setInt("step", 30);
  open(threeWords(), 30);
  trace({0, 1, 4});
  trace({2, 5, 8});
  EXPECT_EQ(store().getInt("panel_Words1"), 1);
  const int coins = wallet().coins;
  trace({3, 6, 7});
  // The win is kept at once, so leaving now keeps it; the won panel's burst waits until the last word has
  // landed on its label, in sight.
  EXPECT_EQ(store().getInt("step"), 31);
  for (const char* key : {"panel_Words0", "panel_Words1", "panel_Words2"})
    EXPECT_FALSE(store().hasKey(key)) << key;
  EXPECT_GE(wallet().coins, coins + 10);
  EXPECT_LE(wallet().coins, coins + 29);
  EXPECT_FALSE(frame().won_panel->activeSelf());
  world->advanceSeconds(TraceView::landedSeconds);
  EXPECT_FALSE(frame().won_panel->activeSelf()) << "the word has only just landed";
  world->advanceSeconds(0.5);
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(ScatteredPlayTest, ALevelSavedWhollyFoundEndsAsSoonAsItOpens) {
  store().setInt("step", 30);
  for (const char* key : {"panel_Words0", "panel_Words1", "panel_Words2"}) store().setInt(key, 1);
  open(threeWords(), 30);
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), 31);
}

TEST_F(ScatteredPlayTest, TheTutorialShowsItsPanelWithTheBoardAndEndsAtTheFirstTouch) {
  store().setInt("step", 7);
  ASSERT_TRUE(launch(7));
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(frame().isLearnMood);
  EXPECT_TRUE(overlay->panel(2)->activeSelf());
  pointer().press(pixelOf(controller().web.qus[0].ans[0]));
  world->advanceFrames(2);
  EXPECT_EQ(world->findObjectOfType<LearnManger>(true), nullptr);
  EXPECT_FALSE(frame().isLearnMood);
  // The touch itself still counts.
  EXPECT_EQ(controller().selected_btns.size(), 1u);
  pointer().release();
  world->advanceFrames(1);
}

}  // namespace

namespace {

TEST_F(ScatteredFixture, EachWordSlotShowsOneEmptyBoxPerLetterUntilTheWordIsFound) {
  // Words of two, three and four letters along one row.
  open(gridLevel(1, 9, {qaf, meem, baa, alef, baa, seen, meem, kaf, raa}, {{0, 1}, {2, 3, 4}, {5, 6, 7, 8}}));
  for (size_t w = 0; w < 3; ++w) {
    engine::GameObject& boxes = *label(w).letter_boxes;
    EXPECT_EQ(boxes.childCount(), w + 2) << "word " << w;
    EXPECT_TRUE(boxes.activeInHierarchy()) << "word " << w;
    const float room = label(w).gameObject().rect().sizeDelta.x;
    float used = 0;
    for (size_t k = 0; k < boxes.childCount(); ++k) used += boxes.child(k).rect().sizeDelta.x;
    EXPECT_LE(used, room) << "the boxes fit their slot, word " << w;
  }
  trace({2, 3, 4});
  EXPECT_FALSE(label(1).letter_boxes->activeSelf());
  EXPECT_TRUE(found(1));
  EXPECT_TRUE(label(0).letter_boxes->activeSelf());
}

}  // namespace
