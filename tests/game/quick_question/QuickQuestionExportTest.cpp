// The board written back as a level record (getNewWeb), for level authors: read again, it opens the same
// level, a phrase with its slots and a single word alike.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "tests/game/quick_question/QuickQuestionFixture.h"

namespace {

using QuickQuestionExportTest = QuickQuestionFixture;

// Throws on a record that does not parse, which fails the running test at once with the parser's
// own message instead of comparing a half-read level.
web_item_Ramadan reread(const std::string& json) {
  engine::JsonResult<web_item_Ramadan> record = engine::fromJson<web_item_Ramadan>(json, "export");
  if (!record) throw std::runtime_error(record.error);
  return *record;
}

// The size check must come first: it leaves this helper before the loop can index past the shorter
// list. It does not end the calling test, which goes on to its next line.
void expectSameWords(const web_item_Ramadan& a, const web_item_Ramadan& b) {
  ASSERT_EQ(a.ans.size(), b.ans.size());
  for (size_t i = 0; i < a.ans.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.ans[i].str, b.ans[i].str);
    EXPECT_EQ(a.ans[i].isOpen, b.ans[i].isOpen);
    EXPECT_EQ(a.ans[i].width, b.ans[i].width);
  }
}

TEST_F(QuickQuestionExportTest, APhraseRoundTripsWithItsWidthsAndClue) {
  web_item_Ramadan level = phrase({{"الصديق", false}, {"وقت", true}, {"الضيق", true}});
  // phrase() gives widths of 40 plus 18 a letter, so 148 and 130 for the outer words; the 0 here
  // checks that a zero width is exported as it stands.
  level.ans[1].width = 0;
  level.spacing = 12.5f;
  level.AdminID = "author";
  Manger19& m = open(level);
  // Play does not change the record: found words are still words to find.
  tapLetters("وقت");
  const std::string json = m.getNewWeb();
  const web_item_Ramadan out = reread(json);
  EXPECT_EQ(out.TopQus, level.TopQus);
  EXPECT_EQ(out.isImg, 0);
  EXPECT_EQ(out.hint, level.hint);
  EXPECT_EQ(out.ImgUrl, "");
  EXPECT_EQ(out.spacing, 12.5f);
  // The level's own "author" is not carried over; the export writes "n" in its place.
  EXPECT_EQ(out.AdminID, "n");
  expectSameWords(out, level);
  // Members in the record's order.
  EXPECT_EQ(json.find("\"TopQus\""), 1u);
  EXPECT_LT(json.find("\"ans\""), json.find("\"spacing\""));

  // Opened again, the same board.
  Manger19& again = open(out);
  EXPECT_EQ(again.MODE, 0);
  EXPECT_EQ(again.SpaceCount, 2);
  // The two words share one letter, so the pool must hold it twice among its sixteen buttons.
  EXPECT_TRUE(poolHolds("وقتالضيق"));
  EXPECT_EQ(reread(again.getNewWeb()).ans.size(), 3u);
  expectSameWords(reread(again.getNewWeb()), level);
}

TEST_F(QuickQuestionExportTest, ASingleWordRoundTripsAsOneWordToFind) {
  const std::string picture = aShippedPictureNumber();
  ASSERT_FALSE(picture.empty()) << "no question picture is shipped";
  for (int isOpen : {0, 1}) {
    SCOPED_TRACE(isOpen);
    web_item_Ramadan level = singleWord("جمل", isOpen);
    level.isImg = 1;
    level.ImgUrl = picture;
    Manger19& m = open(level);
    // One square is filled before the export, so the word cannot be read back from the squares.
    tapLetters("ج");
    const web_item_Ramadan out = reread(m.getNewWeb());
    EXPECT_EQ(out.isImg, 1);
    EXPECT_EQ(out.ImgUrl, picture);
    EXPECT_EQ(out.hint, "") << "a picture level carries no clue";
    ASSERT_EQ(out.ans.size(), 1u);
    EXPECT_EQ(out.ans[0].str, "جمل") << "the word, not what the squares hold";
    // Exported as 1 even when the level came in with 0.
    EXPECT_EQ(out.ans[0].isOpen, 1);

    Manger19& again = open(out);
    EXPECT_EQ(again.MODE, 1);
    EXPECT_EQ(again.squares.size(), 3u);
    EXPECT_TRUE(again.TopImg->gameObject().activeSelf());
    EXPECT_EQ(reread(again.getNewWeb()).ans[0].str, "جمل");
  }
}

}  // namespace
