// The scattered-letters board as it is built: the grid in rows of tiles with its blanks, the two word boxes
// and their labels, the picture and the longest step a path may take.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/RawImage.h"
#include "game/Script_main/Chars.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

using ScatteredBoardTest = ScatteredFixture;
using namespace letters;

// A row of `n` tiles, each word a run of neighbours along it: `lengths` letters each, in order.
web_item2 rowOfWords(const std::vector<int>& lengths) {
  int n = 0;
  for (int l : lengths) n += l;
  std::vector<int> chars(static_cast<size_t>(n), baa);
  std::vector<std::vector<int>> words;
  int next = 0;
  for (int l : lengths) {
    words.emplace_back();
    for (int k = 0; k < l; ++k) words.back().push_back(next++);
  }
  return gridLevel(1, n, chars, words);
}

engine::GameObject& box(Manger2& m, size_t k) {
  return m.Panel_qus_squares->child(k);
}

TEST_F(ScatteredBoardTest, ARecordWithoutCharsBuildsFrom56ZeroTiles) {
  // One word snaking through all 56 tiles of a 7 x 8 grid.
  std::string snake;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 8; ++c)
      snake += (snake.empty() ? "" : ", ") + std::to_string(r * 8 + (r % 2 ? 7 - c : c));
  auto parsed =
      engine::fromJson<web_item2>(R"({"hh": 7, "vv": 8, "qus": [{"ans": [)" + snake + "]}]}", "test");
  ASSERT_TRUE(parsed) << parsed.error;
  ASSERT_EQ(parsed->chars, std::vector<int>(56, 0));
  Manger2& m = open(*parsed);
  ASSERT_EQ(m.btns.size(), 56u);
  for (int k = 0; k < 56; ++k) {
    EXPECT_EQ(tile(k).text->text, Chars::letter(0)) << k;
    EXPECT_EQ(tile(k).CharId, 0);
    EXPECT_EQ(tile(k).id, k);
  }
  EXPECT_EQ(m.panel_btns_base->childCount(), 7u);
}

TEST_F(ScatteredBoardTest, ABlankTileKeepsItsPlaceIsSolvedAndIsNeverSelected) {
  // Cell 4, the middle, is blank: ق م ب / س · ا / م ك ب, the words go round it.
  Manger2& m =
      open(gridLevel(3, 3, {qaf, meem, baa, seen, -1, alef, meem, kaf, baa}, {{0, 1, 2}, {3, 6, 7}, {5, 8}}));
  ASSERT_EQ(m.btns.size(), 9u);
  Btn2& blank = tile(4);
  EXPECT_TRUE(blank.isBtnSolved);
  EXPECT_FALSE(blank.background->enabled());
  EXPECT_EQ(blank.text->text, "");
  // In its row, between its neighbours.
  EXPECT_EQ(&blank.gameObject().parent()->child(1), &blank.gameObject());
  const engine::Vec2 left = tile(5).gameObject().worldRect().center();
  const engine::Vec2 right = tile(3).gameObject().worldRect().center();
  EXPECT_FLOAT_EQ(blank.gameObject().worldRect().center().x, (left.x + right.x) / 2);

  // Pressed, and crossed by a drag: it never joins the path.
  blank.touch();
  EXPECT_TRUE(m.selected_btns.empty());
  pointer().press(pixelOf(1));
  world->advanceFrames(1);
  pointer().moveTo(pixelOf(4));
  world->advanceFrames(1);
  EXPECT_EQ(m.selected_btns, (std::vector<int>{1}));
  pointer().release();
  world->advanceFrames(1);
}

TEST_F(ScatteredBoardTest, AMultiWordAnswerShowsItsSpaceAndMatchesOnItsLettersOnly) {
  // "بب مم": cells 0, 1, -3, 2, 3 along a row; "ك" after it.
  open(gridLevel(1, 5, {baa, baa, meem, meem, kaf}, {{0, 1, -3, 2, 3}, {4}}));
  EXPECT_EQ(controller().web.qus[0].ans, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(label(0).text->text(), "بب مم");
  // Five characters with the space: 80 wide.
  EXPECT_EQ(label(0).gameObject().rect().sizeDelta, (engine::Vec2{80, 40}));
  EXPECT_FALSE(found(0));
  trace({0, 1, 2, 3});
  EXPECT_TRUE(found(0));
  EXPECT_FALSE(found(1));
}

TEST_F(ScatteredBoardTest, WordsSplitBetweenTheBoxesAtHalf) {
  struct Case {
    std::vector<int> lengths;
    size_t first, second;
  };
  for (const Case& c : std::vector<Case>{{{2, 2, 2, 2, 2}, 2, 3}, {{3}, 0, 1}, {{2, 2, 2, 2, 2, 2}, 3, 3}}) {
    SCOPED_TRACE(c.lengths.size());
    Manger2& m = open(rowOfWords(c.lengths));
    ASSERT_EQ(m.Panel_qus_squares->childCount(), 2u);
    EXPECT_EQ(box(m, 0).childCount(), c.first);
    EXPECT_EQ(box(m, 1).childCount(), c.second);
    // In word order: box 1 holds the first labels.
    ASSERT_EQ(m.panel_Words.size(), c.lengths.size());
    if (c.first > 0) {
      EXPECT_EQ(&box(m, 0).child(0), &m.panel_Words[0]->gameObject());
    }
    EXPECT_EQ(&box(m, 1).child(0), &m.panel_Words[c.first]->gameObject());
  }
}

TEST_F(ScatteredBoardTest, LabelsAreSizedByTheWordsLengthAndEmptyUntilFound) {
  // 12, 1 and 7 letters.
  Manger2& m = open(rowOfWords({12, 1, 7}));
  const float widths[] = {200, 200, 100};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.panel_Words[i]->gameObject().rect().sizeDelta, (engine::Vec2{widths[i], 40}));
    EXPECT_FALSE(found(i));
    EXPECT_TRUE(m.panel_Words[i]->gameObject().activeSelf());
  }
  const std::vector<std::pair<int, float>> table = {{2, 60},  {4, 60},   {5, 80},   {6, 80},  {8, 120},
                                                    {9, 140}, {10, 160}, {11, 180}, {0, 200}, {40, 200}};
  for (const auto& [length, width] : table) EXPECT_EQ(Panel_word::widthFor(length), width) << length;
}

TEST_F(ScatteredBoardTest, APictureKeepsItsSizeUpTo400High) {
  for (const auto& [height, shown] : std::vector<std::pair<int, float>>{{300, 300}, {500, 400}}) {
    SCOPED_TRACE(height);
    auto texture = engine::Texture::fromRgba(
        220, height, std::vector<std::uint8_t>(size_t(220 * height * 4), 200), "picture");
    Manger2& m = open(threeWords(), 30, texture);
    EXPECT_EQ(m.img->texture, texture);
    EXPECT_EQ(m.img->rect().sizeDelta, (engine::Vec2{220, shown}));
  }
}

TEST_F(ScatteredBoardTest, MaxDistanceIsOneAndAHalfTimesTheFirstTwoTilesApart) {
  Manger2& m = open(threeWords(), 30, nullptr, [](Manger2& c) { c.tilePitch = 100; });
  const engine::Vec2 a = tile(0).gameObject().worldRect().center();
  const engine::Vec2 b = tile(1).gameObject().worldRect().center();
  EXPECT_FLOAT_EQ(a.x - b.x, 100);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(m.MaxDistance, 150);
}

}  // namespace
