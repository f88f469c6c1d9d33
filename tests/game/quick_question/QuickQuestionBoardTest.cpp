// The quick-question board as the controller builds it from a level record: the mode, the squares and
// slots of the answer row, the question's picture or clue, and the letters on the sixteen buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Script_main/Chars.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"

namespace {

using QuickQuestionBoardTest = QuickQuestionFixture;

std::map<std::string, int> counted(const std::vector<std::string>& letters) {
  std::map<std::string, int> out;
  for (const std::string& letter : letters) ++out[letter];
  return out;
}

std::string repeated(const std::string& letter, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += letter;
  return out;
}

TEST_F(QuickQuestionBoardTest, SquareSizesFollowTheWordLength) {
  const std::vector<std::pair<int, float>> cases = {{1, 50}, {2, 70}, {4, 70},  {5, 60},  {6, 55}, {7, 50},
                                                    {8, 45}, {9, 40}, {10, 35}, {11, 30}, {20, 30}};
  for (const auto& [length, side] : cases) {
    SCOPED_TRACE(length);
    Manger19& m = open(singleWord(repeated("ب", length)));
    ASSERT_EQ(m.squares.size(), static_cast<size_t>(length));
    EXPECT_EQ(m.AnsPanel->childCount(), static_cast<size_t>(length));
    for (auto& ref : m.squares) EXPECT_EQ(ref->gameObject().size(), (engine::Vec2{side, side}));
  }
}

TEST_F(QuickQuestionBoardTest, OneWordIsSingleWordModeWhateverItsIsOpen) {
  for (int isOpen : {0, 1}) {
    SCOPED_TRACE(isOpen);
    web_item_Ramadan level = singleWord("جمل", isOpen);
    level.ans[0].width = 300;
    Manger19& m = open(level);
    EXPECT_EQ(m.MODE, 1);
    EXPECT_EQ(m.SpaceCount, 0);
    ASSERT_EQ(m.squares.size(), 3u);
    // Squares, not a slot: the width plays no part and no star mask is written.
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(&slot(k), &square(k).gameObject());
      EXPECT_EQ(shown(k), "");
      EXPECT_EQ(square(k).num_char, -1);
    }
    EXPECT_TRUE(poolHolds("جمل"));
  }
}

TEST_F(QuickQuestionBoardTest, APictureOnlyForIsImgOneOtherwiseTheClue) {
  const std::string picture = aShippedPictureNumber();
  ASSERT_FALSE(picture.empty()) << "no question picture is shipped";
  for (int isImg : {0, 1, 2}) {
    SCOPED_TRACE(isImg);
    web_item_Ramadan level = singleWord("جمل");
    level.isImg = isImg;
    level.ImgUrl = picture;
    Manger19& m = open(level);
    const bool shown = isImg == 1;
    EXPECT_EQ(m.TopImg->gameObject().activeSelf(), shown);
    EXPECT_EQ(m.hint->gameObject().activeSelf(), !shown);
    EXPECT_EQ(m.TopQus->text(), level.TopQus);
    if (shown) {
      ASSERT_NE(controller().loadedTexture, nullptr);
      EXPECT_EQ(m.TopImg->sprite->texture, controller().loadedTexture);
      // Its native size, shown no larger than the picture's room.
      EXPECT_EQ(m.TopImg->gameObject().size(), controller().loadedTexture->size());
      EXPECT_LE(m.TopImg->gameObject().worldRect().w, m.pictureRoom.x + 0.01f);
    } else {
      EXPECT_EQ(m.hint->text(), level.hint);
      EXPECT_EQ(controller().loadedTexture, nullptr);
    }
  }
}

TEST_F(QuickQuestionBoardTest, AMissingPictureShowsTheClueInstead) {
  web_item_Ramadan level = singleWord("جمل");
  level.isImg = 1;
  level.ImgUrl = "999";
  engine::LogCapture log;
  Manger19& m = open(level);
  EXPECT_FALSE(m.TopImg->gameObject().activeSelf());
  EXPECT_EQ(m.hint->text(), level.hint);
  EXPECT_TRUE(log.containsError("new/web19/img999"));
}

TEST_F(QuickQuestionBoardTest, AnEmptyAnswerIsAPhraseWithNoSlotsAndRandomButtons) {
  web_item_Ramadan level;
  Manger19& m = open(level);
  EXPECT_EQ(m.MODE, 0);
  EXPECT_EQ(m.SpaceCount, 0);
  EXPECT_EQ(m.AnsPanel->childCount(), 0u);
  ASSERT_EQ(pool().size(), 16u);
  for (Btn19* btn : pool()) {
    EXPECT_GE(btn->num_char, 0);
    EXPECT_LE(btn->num_char, 32);
    EXPECT_EQ(btn->text->text, Chars::letter(btn->num_char));
  }
}

TEST_F(QuickQuestionBoardTest, APhraseBuildsSlotsAndPrintedWordsInOrder) {
  web_item_Ramadan level = phrase({{"الصبر", false}, {"مفتاح", true}, {"الفرج", false}});
  level.ans[1].width = 0;
  level.ans[2].width = 120;
  Manger19& m = open(level);
  EXPECT_EQ(m.MODE, 0);
  EXPECT_EQ(m.SpaceCount, 1);
  ASSERT_EQ(m.AnsPanel->childCount(), 3u);
  EXPECT_EQ(m.horizontalLayoutGroup->spacing, 8);
  auto* space = slot(1).getComponent<SpaceRamadan>();
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->id, 1);
  EXPECT_EQ(space->text->text(), "مفتاح");
  EXPECT_FALSE(space->text->gameObject().activeSelf());
  // The star mask: one star a letter, in the slot's second child, a fixed step after the build.
  EXPECT_EQ(slot(1).child(1).getComponent<engine::Text>(), space->ForStars.get());
  EXPECT_EQ(space->ForStars->text, "*****");
  EXPECT_EQ(slot(0).getComponent<SpaceRamadan>(), nullptr);
  EXPECT_EQ(slot(0).getComponent<engine::ArabicText>()->text(), "الصبر");
  // Widths from the record (0 too), heights from the templates.
  const float slotHeight = world.instantiate(m.SpaceRamadanPref)->size().y;
  const float wordHeight = world.instantiate(m.OpenSpaceRamadanPref)->size().y;
  EXPECT_EQ(slot(1).size(), (engine::Vec2{0, slotHeight}));
  EXPECT_EQ(slot(2).size(), (engine::Vec2{120, wordHeight}));
  // The first word on the right: the row reads right to left.
  EXPECT_GT(slot(0).worldRect().x, slot(2).worldRect().x);
  EXPECT_TRUE(poolHolds("مفتاح"));
}

TEST_F(QuickQuestionBoardTest, SurplusLettersOfAPhraseAreDropped) {
  // Twenty letters to find: the first sixteen, in record order, take the buttons and no filler is drawn.
  Manger19& m =
      open(phrase({{"ثعبان", true}, {"في", false}, {"الصحراء", true}, {"تحت", true}, {"الشمسس", true}}));
  EXPECT_EQ(m.SpaceCount, 4);
  const std::vector<std::string> all = Manger19::lettersOf("ثعبانالصحراءتحتالشمسس");
  ASSERT_EQ(all.size(), 21u);
  EXPECT_EQ(counted(poolLetters()), counted({all.begin(), all.begin() + 16}));
}

TEST_F(QuickQuestionBoardTest, FillerNeverDrawsTheLastThreeLettersThoughAnswersMayHoldThem) {
  // ر and ة (codes 34 and 33) are in the word; every board holds exactly the word's own.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    open(singleWord("ثورة"));
    int late = 0;
    for (Btn19* btn : pool()) late += btn->num_char >= 33 ? 1 : 0;
    EXPECT_EQ(late, 2);
  }
}

TEST_F(QuickQuestionBoardTest, TheShuffleKeepsEverySixteenButtonsInThePool) {
  std::map<std::string, int> orders;
  for (int round = 0; round < 10; ++round) {
    open(singleWord("جمل"));
    std::vector<int> ids;
    std::string order;
    for (Btn19* btn : pool()) {
      ids.push_back(btn->id);
      order += std::to_string(btn->id) + ",";
    }
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    ++orders[order];
  }
  // Drawn afresh each time: ten boards are not all laid out alike.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(QuickQuestionBoardTest, ALongPhraseIsScaledToFitTheRow) {
  web_item_Ramadan level = phrase({{"كلمة", true}, {"طويلة", false}});
  level.ans[0].width = 300;
  level.ans[1].width = 300;
  Manger19& m = open(level);
  EXPECT_LE(m.AnsPanel->worldRect().w, m.answerRoom + 0.01f);
  const engine::Rect first = slot(0).worldRect(), second = slot(1).worldRect();
  EXPECT_GE(second.x, -207.0f);
  EXPECT_LE(first.x + first.w, 207.0f);
}

}  // namespace
