// The level launcher: part folders and picture paths, the title, the tutorial, the hand-over of each kind's
// record and pictures (HandOver) and the scene; and the refusal of every step it cannot open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Texture.h"
#include "game/Script_main/HandOver.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "tests/game/launcher/LauncherFixture.h"

namespace {

// Three questions on a 3 x 3 grid; every letter cell is in an answer.
const char* const kCrossword =
    R"({"hh": 3, "vv": 3, "chars": [0, 1, 2, 3, -1, -1, 4, -1, -1],
        "qus": [{"ans": [0, 1, 2], "hint": "أول"}, {"ans": [0, 3, 6], "hint": "ثان"}, {"ans": [2, 1], "hint": "ثالث"}]})";
// Cells 0 to 2 hold letters and cell 3 is a blank tile. The two words cover cells 0, 1 and 2
// between them, and they must: a letter tile that is in no word gets the record refused.
const char* const kScattered =
    R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, -1], "qus": [{"ans": [0, 1]}, {"ans": [2]}]})";
// Each answer letter is on a button, and twelve buttons is the full count of the scene; a
// thirteenth would be refused.
const char* const kFourPictures = R"({"ans": [1, 2, 3], "btns": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]})";
// The answer is the join of both segments, first and second. A segment is used once, so a second
// answer needing either of them would make the record unsolvable.
const char* const kSegments =
    R"({"hh": 1, "vv": 2, "chars": ["با", "ب"], "qus": [{"qus": "سؤال", "ans": "باب"}]})";
// No isImg here, so no picture is looked for. AdminID is left out too, which lets a test below see
// the default it gets.
const char* const kQuick =
    R"({"TopQus": "ما هذا؟", "hint": "يفتح", "ans": [{"str": "باب", "isOpen": 1, "width": 90}]})";

// The position of the first log line containing `text`, or -1.
int lineOf(const engine::LogCapture& log, const std::string& text) {
  // The position is an index into the whole log, so two results can be compared for order as long
  // as both come from the same capture.
  const auto lines = log.lines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
  // -1 is below every real position. A caller comparing two results must therefore first check
  // that the earlier one is at least 0, or a line that was never logged would count as coming
  // first.
  return -1;
}

// given<T>() looks the record up by its type on every call and returns a reference. Tests read
// through it what startStep stored, and also write through it to plant values that a refused step
// must leave alone.
class LauncherTest : public LauncherFixture {
 protected:
  // What the launcher handed over for a kind.
  template <class T>
  T& given() {
    return HandOver::in(world).of<T>();
  }
};

// A part spans a hundred steps and its last step is the round number, so the cases sit on both
// sides of each border. In whole numbers this is (id - 1) / 100 + 1: 100 gives 1, 101 and 200 give
// 2, 201 gives 3.
TEST_F(LauncherTest, PartFolderFollowsTheStepNumber) {
  // The numbers must rise: a step's number is its place under Steps_parent, and padTo can only add
  // steps, not go back.
  const std::vector<std::pair<int, std::string>> cases = {{100, "part1/type2/img100"},
                                                          {101, "part2/type2/img101"},
                                                          {200, "part2/type2/img200"},
                                                          {201, "part3/type2/img201"}};
  for (const auto& [id, path] : cases) {
    padTo(id);
    // The handed-out number has to equal id, since the expected folder and title below are built
    // from it. The padding steps before it have an empty record and are never opened.
    ASSERT_EQ(addStep(2, id, kScattered), id);
  }
  for (const auto& [id, path] : cases) {
    SCOPED_TRACE(id);
    // A capture for each case keeps the line of one step from satisfying the check of the next.
    engine::LogCapture log;
    // A scattered-letters step opens even though its picture is missing; a four-pictures step in
    // the same position is refused.
    EXPECT_TRUE(launcher->startStep(id));
    // The picture is missing under the assets root; its log line names the path that was asked for.
    EXPECT_TRUE(log.containsError("'" + path + "'"));
    EXPECT_EQ(title(), std::to_string(id) + " - أحرف مبعثرة");
    EXPECT_EQ(frame().now_step, id);
  }
}

// The step's img_url, 4, selects the folder web4, and question n takes img n from it. The step
// number, 5, only decides the part.
TEST_F(LauncherTest, CrosswordLoadsOnePictureAQuestionInOrderThenOpensGame1) {
  // Only the middle picture exists. The gaps on both sides show that a missing picture keeps its
  // empty place, so that pictures and questions still share an index.
  usePictures({"part1/type1/web4/img2"});
  padTo(5);
  addStep(1, 4, kCrossword);
  engine::LogCapture log;
  ASSERT_TRUE(launcher->startStep(5));

  // This must stop the test when it fails, because the next lines index the list.
  ASSERT_EQ(given<CrosswordHandOver>().myTexture.size(), 3u);
  EXPECT_FALSE(given<CrosswordHandOver>().myTexture[0]);
  ASSERT_TRUE(given<CrosswordHandOver>().myTexture[1]);
  EXPECT_EQ(given<CrosswordHandOver>().myTexture[1]->name(), "part1/type1/web4/img2");
  EXPECT_FALSE(given<CrosswordHandOver>().myTexture[2]);
  const int first = lineOf(log, "'part1/type1/web4/img1'");
  const int third = lineOf(log, "'part1/type1/web4/img3'");
  // Needed besides the order check: if img1 had never been logged, first would be -1 and the
  // comparison below would still hold.
  EXPECT_GE(first, 0);
  EXPECT_GT(third, first);

  ASSERT_EQ(given<CrosswordHandOver>().w.qus.size(), 3u);
  EXPECT_EQ(given<CrosswordHandOver>().w.qus[2].hint, "ثالث");
  EXPECT_EQ(given<CrosswordHandOver>().w.qus[1].ans, (std::vector<int>{0, 3, 6}));
  EXPECT_EQ(title(), "5 - الكلمات المتقاطعة");
  EXPECT_EQ(frame().now_step, 5);
  // Opening a step only asks for the scene. It becomes the active one when frames are advanced,
  // which is why a second step can still be opened from here.
  EXPECT_EQ(world.pendingSceneName(), "Game1");

  // The next crossword replaces the record and the pictures: one question, one entry.
  addStep(1, 9, R"({"hh": 1, "vv": 2, "chars": [5, 6], "qus": [{"ans": [1, 0], "hint": "x"}]})");
  ASSERT_TRUE(launcher->startStep(6));
  EXPECT_EQ(given<CrosswordHandOver>().w.qus.size(), 1u);
  EXPECT_EQ(given<CrosswordHandOver>().w.hh, 1);
  // Appending instead of replacing would leave 3 + 1 = 4 entries here.
  EXPECT_EQ(given<CrosswordHandOver>().myTexture.size(), 1u);
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "Game1");
}

// A picture that is there but cannot be read (every read of it fails, with root's rights too) costs its
// question the picture and one line; the level opens all the same.
TEST_F(LauncherTest, AnUnreadablePictureLeavesOnlyItsQuestionWithoutOne) {
  // Both pictures are written first so that the folder exists and img1 loads normally; img2 is
  // then swapped for the unreadable one.
  usePictures({"part1/type1/web4/img1", "part1/type1/web4/img2"});
  const std::filesystem::path unreadable = assetsRoot / "part1/type1/web4/img2.png";
  // The regular file has to go first, as create_symlink fails when the path already exists.
  std::filesystem::remove(unreadable);
  // On Linux this file can be opened, but a read from its start asks for address 0 of the process,
  // which is not mapped, and fails with an I/O error. Taking away read permission would not do,
  // since root ignores it.
  std::filesystem::create_symlink("/proc/self/mem", unreadable);
  padTo(5);
  addStep(1, 4, kCrossword);
  engine::LogCapture log;
  ASSERT_TRUE(launcher->startStep(5));
  ASSERT_EQ(given<CrosswordHandOver>().myTexture.size(), 3u);
  EXPECT_TRUE(given<CrosswordHandOver>().myTexture[0]);
  EXPECT_FALSE(given<CrosswordHandOver>().myTexture[1]);
  // img3 is missing as well, but the searched text names img2, so only the read failure is
  // counted.
  EXPECT_EQ(log.count("img2.png' could not be read"), 1);
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "Game1");
}

TEST_F(LauncherTest, EachKindHandsItsRecordAndPicturesOver) {
  // The kinds build their paths differently. For type 2, img_url is the picture's number; for type
  // 4 it is the web folder, with four numbered pictures inside; type 19 reads from new/web19,
  // outside the part folders.
  usePictures({"part1/type2/img3", "part2/type4/web7/img1", "part2/type4/web7/img2", "part2/type4/web7/img3",
               "part2/type4/web7/img4", "new/web19/img5"});

  padTo(3);
  addStep(2, 3, kScattered);
  ASSERT_TRUE(launcher->startStep(3));
  ASSERT_TRUE(given<ScatteredHandOver>().myTexture);
  EXPECT_EQ(given<ScatteredHandOver>().myTexture->name(), "part1/type2/img3");
  EXPECT_EQ(given<ScatteredHandOver>().web.qus.size(), 2u);
  EXPECT_EQ(world.pendingSceneName(), "Game2");
  // Step 3 is a tutorial step of the settings.
  EXPECT_EQ(tutorialOverlays(), 1);

  // Step 105 lies past the first hundred, hence part2 in the names below. The steps added after it
  // become 106, 107 and 108 without more padding.
  padTo(105);
  addStep(4, 7, kFourPictures);
  ASSERT_TRUE(launcher->startStep(105));
  const std::vector<std::string> names = {"part2/type4/web7/img1", "part2/type4/web7/img2",
                                          "part2/type4/web7/img3", "part2/type4/web7/img4"};
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // A missing picture is compared as an empty name, so it fails the check for its index instead
    // of dereferencing null.
    EXPECT_EQ(given<FourPicturesHandOver>().myTexture[k] ? given<FourPicturesHandOver>().myTexture[k]->name() : "", names[k]);
  }
  EXPECT_EQ(given<FourPicturesHandOver>().w.ans, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(title(), "105 - أربع صور");
  EXPECT_EQ(world.pendingSceneName(), "Game4");

  addStep(6, 1, kSegments);
  ASSERT_TRUE(launcher->startStep(106));
  ASSERT_EQ(given<SegmentsHandOver>().web.qus.size(), 1u);
  EXPECT_EQ(given<SegmentsHandOver>().web.qus[0].ans, "باب");
  EXPECT_EQ(title(), "106 - مقاطع أسئلة");
  EXPECT_EQ(world.pendingSceneName(), "Game6");

  addStep(19, 1, kQuick);
  ASSERT_TRUE(launcher->startStep(107));
  ASSERT_EQ(given<QuickQuestionHandOver>().web.ans.size(), 1u);
  EXPECT_EQ(given<QuickQuestionHandOver>().web.ans[0].str, "باب");
  // kQuick has no AdminID, so this is the record's default, and it shows that fields absent from
  // the JSON keep theirs.
  EXPECT_EQ(given<QuickQuestionHandOver>().web.AdminID, "n");
  EXPECT_EQ(title(), "107 - سؤال سريع");
  EXPECT_EQ(world.pendingSceneName(), "Game19");

  // A picture question whose picture is there.
  addStep(19, 1, R"({"isImg": 1, "ImgUrl": "5", "ans": [{"str": "قمر"}]})");
  // The picture comes from ImgUrl in the record, giving new/web19/img5; the img_url of 1 passed to
  // addStep plays no part. The single word needs no isOpen, whereas a phrase of several words
  // without an isOpen of 1 is refused.
  ASSERT_TRUE(launcher->startStep(108));
  EXPECT_EQ(given<QuickQuestionHandOver>().web.ImgUrl, "5");

  // No frame has passed since the first step was opened, so each later request replaced the
  // pending scene and only the last one is loaded.
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "Game19");
}

// A step hands over its own kind only: the last level of another kind keeps no record or picture.
TEST_F(LauncherTest, OpeningAStepLetsGoOfWhatOtherKindsWereHanded) {
  usePictures({"part1/type2/img3"});
  padTo(3);
  addStep(2, 3, kScattered);
  addStep(6, 1, kSegments);
  ASSERT_TRUE(launcher->startStep(3));
  // Without this the checks after the second step would prove nothing, as a picture that never
  // arrived is also empty.
  ASSERT_TRUE(given<ScatteredHandOver>().myTexture);
  ASSERT_TRUE(launcher->startStep(4));
  EXPECT_EQ(given<SegmentsHandOver>().web.qus.size(), 1u);
  EXPECT_FALSE(given<ScatteredHandOver>().myTexture);
  EXPECT_TRUE(given<ScatteredHandOver>().web.qus.empty());
}

TEST_F(LauncherTest, ConnectLettersChecksItsRecordAndOpensGame3WithItsTitle) {
  // Steps 1 to 3 are filled, so the two records below become step 4, which is refused, and step 5,
  // which opens.
  padTo(4);
  // A wheel of four letters cannot hold the puzzle.
  addStep(3, 0, R"({"letters": ["ك", "ت", "ا", "ب"], "rows": 1, "cols": 4, "words": []})");
  // The words cross on shared letters: the one across fills row 0, and each of the two going down
  // starts on one of its end cells, columns 0 and 3, and fills the three rows. Together they use
  // just the five letters of the wheel.
  addStep(3, 0, R"({"letters": ["ك", "ت", "ا", "ب", "ي"], "rows": 3, "cols": 4, "words": [
      {"word": "كتاب", "row": 0, "col": 0, "dir": "across"}, {"word": "كتب", "row": 0, "col": 0, "dir": "down"},
      {"word": "بيت", "row": 0, "col": 3, "dir": "down"}]})");
  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(4));
  EXPECT_TRUE(log.containsError("Step 4 refused: its wheel has 4 letters, not 5 to 7"));
  ASSERT_TRUE(launcher->startStep(5));
  EXPECT_EQ(title(), "5 - توصيل الحروف");
  EXPECT_EQ(given<ConnectHandOver>().web.words.size(), 3u);
  EXPECT_FALSE(given<ConnectHandOver>().daily);
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), "Game3");
}

TEST_F(LauncherTest, UnknownTypeLeavesTheTitleEmptyAndOpensNothing) {
  addStep(1, 1, kCrossword);
  // The record is a valid crossword, so the type alone can be the cause of the refusal.
  addStep(5, 1, kCrossword);
  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(2));
  EXPECT_TRUE(log.containsError("Step 2 refused: type 5 is not a puzzle type"));
  EXPECT_EQ(title(), "");
  EXPECT_EQ(world.pendingSceneName(), "");
  // Two frames are enough for a scene change in the tests above, so still being in the old scene
  // means none was asked for.
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), kScene);
}

TEST_F(LauncherTest, ReturningToTheMapClearsTheTitle) {
  frame().text_step_type->setText("12 - أربع صور");
  // The fixture's launcher already had its first frame in SetUp, before the title was set. A
  // second one is added so that the title is cleared by a launcher starting up.
  world.createObject("WebsManger2").addComponent<WebsManger>();
  world.advanceFrames(1);
  EXPECT_EQ(title(), "");
}

TEST_F(LauncherTest, StepsThatAreNotThereAreRefused) {
  addStep(1, 1, kCrossword);
  // A bare child without a Step component. It still counts as a step of the map, so number 2 is
  // found but refused for another reason than 0, -5 and 3.
  stepsParent->addChild("2");
  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(0));
  EXPECT_FALSE(launcher->startStep(-5));
  EXPECT_FALSE(launcher->startStep(3));
  EXPECT_FALSE(launcher->startStep(2));
  EXPECT_TRUE(log.containsError("Step 0 refused: there is no such step; the map has 2"));
  EXPECT_TRUE(log.containsError("Step -5 refused: there is no such step"));
  EXPECT_TRUE(log.containsError("Step 3 refused: there is no such step"));
  EXPECT_TRUE(log.containsError("Step 2 refused: its object carries no Step"));

  // Step 1 has a good record, so only the missing parent can refuse it. This comes last because no
  // step can be reached afterwards.
  launcher->Steps_parent.reset();
  EXPECT_FALSE(launcher->startStep(1));
  EXPECT_TRUE(log.containsError("Step 1 refused: the launcher has no Steps_parent"));
  EXPECT_EQ(world.pendingSceneName(), "");
}

// One row of the table: the step's type, its record, and the text expected right after "refused:
// ". The reason may be just the beginning of the logged one, as with "the grid is 1000 x 1000".
struct Malformed {
  int type;
  std::string json;
  std::string reason;
};

TEST_F(LauncherTest, MalformedRecordsAreRefusedWithTheirReasonAndNothingIsHandedOver) {
  // Twelve letter cells for a 2 x 6 grid. An answer over all of them is inside the grid and has no
  // gaps, so its length is the only thing wrong.
  const std::string zeros12 = "[0,0,0,0,0,0,0,0,0,0,0,0]";
  // Forty-nine cells fill the 7 x 7 grid that a crossword record has when hh and vv are left out;
  // the row using it relies on that default.
  const std::string zeros49 = [] {
    std::string s = "[0";
    for (int i = 1; i < 49; ++i) s += ",0";
    return s + "]";
  }();
  // The outer braces are left off so that each row can add its own questions. Cells 0, 1, 2, 3 and
  // 6 hold letters; 4, 5, 7 and 8 are gaps.
  const std::string grid3 = R"("hh": 3, "vv": 3, "chars": [0, 1, 2, 3, -1, -1, 4, -1, -1])";
  // A row's place gives its step number, and where a record breaks several rules the row names the
  // one reported. Defaults matter: a scattered record without "chars" still holds 56 cells, hence
  // 56 of 64. Only words to find count towards the 16 buttons: in the five-word phrase the three
  // with isOpen 1 have 8 + 7 + 2 = 17 letters. Letters are counted by code point, so a vowel mark
  // or a space has a position of its own.
  const std::vector<Malformed> cases = {
      // Crossword.
      {1, R"({"hh": 2, "vv": 6, "chars": )" + zeros12 + R"(, "qus": [{"ans": [0,1,2,3,4,5,6,7,8,9,10,11]}]})",
       "question 1 answer has 12 letters; the stand holds at most 10"},
      {1, R"({"chars": )" + zeros49 + R"(, "qus": [{"ans": [0, 1]}, {"ans": [2, 71]}]})",
       "question 2 answer cell 71 is outside the 7 x 7 grid"},
      {1, "{" + grid3 + R"(, "qus": [{"ans": [-1, 0]}]})",
       "question 1 answer cell -1 is outside the 3 x 3 grid"},
      {1, "{" + grid3 + R"(, "qus": [{"ans": [0, 1, 2]}, {"ans": [0, 4]}]})",
       "question 2 answer cell 4 is a gap"},
      {1, R"({"hh": 3, "vv": 3, "chars": [0, 1, 36, 3, -1, -1, 4, -1, -1], "qus": [{"ans": [0]}]})",
       "cell 2 holds 36; a cell holds a letter code 0..35, or -1 for a gap"},
      {1, R"({"hh": 1, "vv": 2, "chars": [-2, 1], "qus": [{"ans": [1]}]})", "cell 0 holds -2"},
      {1, "{" + grid3 + "}", "the level has no questions"},
      {1, "{" + grid3 + R"(, "qus": [{"ans": [0, 1, 2]}, {"hint": "x"}]})", "question 2 has no answer cells"},
      {1, R"({"hh": 3, "vv": 3, "chars": [0, 1, 2], "qus": [{"ans": [0]}]})",
       "\"chars\" holds 3 of the 3 x 3 grid's 9 cells"},
      {1, R"({"hh": 0, "vv": 3, "chars": [], "qus": [{"ans": [0]}]})",
       "the grid is 0 x 3; \"hh\" and \"vv\" must each be 1 to 20"},
      {1, R"({"hh": 1000, "vv": 1000, "qus": [{"ans": [0]}]})", "the grid is 1000 x 1000"},
      {1, "{" + grid3 + R"(, "qus": [{"ans": [0, 1, 2]}]})",
       "cell 3 is in no answer, so the level can never be won"},
      {1, R"({"qus": [)",
       "its level record is not valid JSON: line 1, column 10: syntax error while parsing value - unexpected "
       "end of input"},
      {1, R"({"qus": "abc"})",
       "its level record does not fit web_item1: qus: expected an array, got a string"},
      {1, R"({"hh": "7", "qus": []})",
       "its level record does not fit web_item1: hh: expected an integer, got a string"},
      {1, R"({"qus": [{"ans": [1.5]}]})",
       "its level record does not fit web_item1: qus[0].ans[0]: expected an integer, got 1.5"},
      {1, R"({"qus": [{"ans": [0], "isHintOpen": 1}]})",
       "its level record does not fit web_item1: qus[0].isHintOpen: expected true or false, got 1"},
      {1, "[1, 2]", "its level record does not fit web_item1: top level: expected an object, got an array"},
      {1, "", "it has no level record"},
      // Scattered letters.
      {2, R"({"hh": 1, "vv": 1, "chars": [0], "qus": [{"ans": [0]}]})",
       "the grid has 1 tile; tracing a word needs at least 2"},
      {2, R"({"hh": 1, "vv": 2, "chars": [0, 40], "qus": [{"ans": [0, 1]}]})",
       "cell 1 holds 40; a cell holds a letter code 0..35, or -1 for a blank tile"},
      {2, R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, -1], "qus": [{"ans": [0, 3]}]})",
       "word 1 cell 3 is a blank tile"},
      {2, R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, 3], "qus": [{"ans": [0, 1, 2, 3]}, {"ans": [9]}]})",
       "word 2 cell 9 is outside the 2 x 2 grid"},
      {2, R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, 3], "qus": [{"ans": [0, 1, -3, 2, 3]}, {"ans": [-3]}]})",
       "word 2 has no letters"},
      {2, R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, 3]})", "the level has no words"},
      {2, R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, -1], "qus": [{"ans": [0, 1]}]})",
       "tile 2 is in no word, so the level can never be won"},
      {2, R"({"hh": 8, "vv": 8, "qus": [{"ans": [0]}]})", "\"chars\" holds 56 of the 8 x 8 grid's 64 cells"},
      {2, R"({"qus": [{"ans": [0]}]})", "the grid is 0 x 0"},
      // Four pictures.
      {4, R"({"btns": [1, 2]})", "the answer is empty"},
      {4, R"({"ans": [1, 2]})", "there are no letter buttons"},
      {4, R"({"ans": [1], "btns": [1,2,3,4,5,6,7,8,9,10,11,12,13]})",
       "there are 13 letter buttons; the scene has 12"},
      {4, R"({"ans": [1, 36], "btns": [1]})", "answer letter 2 has code 36; letter codes are 0..35"},
      {4, R"({"ans": [1], "btns": [-1]})", "button 1 has code -1; letter codes are 0..35"},
      // Letters the buttons do not offer, and an answer past the ends of the answer row.
      {4, R"({"ans": [1, 2, 1], "btns": [1, 2, 3]})",
       "the answer has letter 1 (أ) 2 times but the buttons 1, so the level cannot be solved without hints"},
      {4, R"({"ans": [1,1,1,1,1,1,1,1,1,1,1,1], "btns": [1,1,1,1,1,1,1,1,1,1,1,1]})",
       "the answer has 12 letters; the answer row holds 11 at most"},
      {4, R"({"ans": [1], "btns": [1]})",
       "its pictures are not all there (missing part1/type4/web1/img1, part1/type4/web1/img2, "
       "part1/type4/web1/img3, part1/type4/web1/img4); the puzzle shows four"},
      // Question segments.
      {6, R"({"hh": 2, "vv": 3, "chars": ["a"], "qus": [{"ans": "a"}]})",
       "\"chars\" holds 1 of the 2 x 3 grid's 6 segments"},
      {6, R"({"hh": -1, "vv": 3, "qus": [{"ans": "a"}]})", "the grid is -1 x 3"},
      {6, R"({"hh": 1, "vv": 1, "chars": ["a"]})", "the level has no questions"},
      {6, R"({"hh": 1, "vv": 1, "chars": ["a"], "qus": [{"ans": "a"}, {"qus": "q"}]})",
       "question 2 has an empty answer"},
      {6, R"({"hh": 1, "vv": 2, "chars": ["با", "ر"], "qus": [{"ans": "با"}, {"ans": "باب"}]})",
       "question 2 answer \"باب\" is no join of the board's segments, so only hints can solve it"},
      // A segment past hh x vv has no key, and a key is used once.
      {6, R"({"hh": 1, "vv": 2, "chars": ["ا", "ب", "باب"], "qus": [{"ans": "باب"}]})",
       "question 1 answer \"باب\" is no join of the board's segments, so only hints can solve it"},
      // Each answer joins on its own, but both need the one "با": once used, it is gone for the other.
      {6, R"({"hh": 1, "vv": 2, "chars": ["با", "ب"], "qus": [{"ans": "باب"}, {"ans": "با"}]})",
       "the answers together need more of the board's segments than it has (a segment used for one answer "
       "leaves the board), so only hints can solve them all"},
      {6, R"({"hh": 1, "vv": 2, "chars": [1, 2], "qus": [{"ans": "a"}]})",
       "its level record does not fit web_item6: chars[0]: expected a string, got 1"},
      // Quick question.
      {19, R"({"TopQus": "q"})", "the answer has no words"},
      {19, R"({"ans": [{"isOpen": 1}]})", "word 1 has no text"},
      {19, R"({"isImg": 1, "ans": [{"str": "قمر"}]})", "isImg is 1 but ImgUrl names no picture"},
      {19, R"({"isImg": 1, "ImgUrl": "77", "ans": [{"str": "قمر"}]})",
       "its picture new/web19/img77 is missing"},
      {19, R"({"ans": [{"str": "باب"}, {"str": "البيت"}]})",
       "no word of the phrase has isOpen 1, so the level can never be won"},
      {19, R"({"ans": [{"str": "باب", "isOpen": 1}, {"str": "البيت", "isOpen": 2}]})",
       "word 2 has isOpen 2; it must be 0 or 1"},
      {19, R"({"ans": [{"str": "باب", "isOpen": 1, "width": -5}, {"str": "ب"}]})",
       "word 1 has width -5; a width is 0 or more"},
      {19, R"({"ans": [{"str": "ثثثثثثثثثثثثثثثثث"}]})",
       "the words to find hold 17 letters but there are only 16 buttons, so the level can never be won"},
      {19,
       R"({"ans": [{"str": "في"}, {"str": "مستشفيات", "isOpen": 1}, {"str": "المدينة", "isOpen": 1},)"
       R"( {"str": "بر", "isOpen": 1}, {"str": "كبيرة جدا"}]})",
       "the words to find hold 17 letters but there are only 16 buttons, so the level can never be won"},
      {19, R"({"ans": [{"str": "قَمر"}]})",
       "word 1 letter 2 (U+064E) is not one of the game's letters, so no button can offer it"},
      {19, R"({"ans": [{"str": "في"}, {"str": "كل بيت", "isOpen": 1}]})",
       "word 2 letter 3 (U+0020) is not one of the game's letters, so no button can offer it"},
      {19, R"({"ans": {"str": "باب"}})",
       "its level record does not fit web_item_Ramadan: ans: expected an array, got an object"},
      // Types the launcher does not know.
      {0, kCrossword, "type 0 is not a puzzle type"},
      {5, kCrossword, "type 5 is not a puzzle type"},
      {-1, "", "type -1 is not a puzzle type"},
  };
  // An empty assets root makes sure that rows refused for a missing picture do not find one among
  // the real assets.
  usePictures({});
  // Row i becomes step i + 1, with img_url 1. The four-pictures row expects paths under part1, so
  // it has to stay within the first hundred steps.
  for (const Malformed& c : cases) addStep(c.type, 1, c.json);

  // Whatever a refused step would have replaced stays as it was.
  given<CrosswordHandOver>().w = {};
  given<CrosswordHandOver>().w.url_img = 4242;
  // Seven empty entries match no crossword row, as those have two questions at most, so a list
  // resized by a refused step would show.
  given<CrosswordHandOver>().myTexture.assign(7, nullptr);
  given<ScatteredHandOver>().web.url_img = 4242;
  given<FourPicturesHandOver>().w.url_img = 4242;
  given<SegmentsHandOver>().web.hh = 4242;
  given<QuickQuestionHandOver>().web.AdminID = "kept";
  // 77 is past the last step of the table, so a refused step that stored its own number here would
  // be noticed.
  frame().now_step = 77;

  for (size_t i = 0; i < cases.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(id) + ": " + cases[i].reason);
    // The capture is made anew for each step, so the count below covers this step alone.
    engine::LogCapture log;
    EXPECT_FALSE(launcher->startStep(id));
    // Exactly one line: checking stops at the first reason, even for a record with several faults.
    EXPECT_EQ(log.count("refused"), 1);
    // The step number is part of the expected text. On failure the last logged line is printed,
    // guarded because back() on an empty list is undefined.
    EXPECT_TRUE(log.containsError("Step " + std::to_string(id) + " refused: " + cases[i].reason))
        << (log.lines().empty() ? "" : log.lines().back().text);
  }
  // Checked once after the loop: the planted values must have outlived every refusal. A failure
  // here does not tell which step overwrote them.
  EXPECT_EQ(given<CrosswordHandOver>().w.url_img, 4242);
  EXPECT_EQ(given<CrosswordHandOver>().myTexture.size(), 7u);
  EXPECT_EQ(given<ScatteredHandOver>().web.url_img, 4242);
  EXPECT_EQ(given<FourPicturesHandOver>().w.url_img, 4242);
  EXPECT_EQ(given<SegmentsHandOver>().web.hh, 4242);
  EXPECT_EQ(given<QuickQuestionHandOver>().web.AdminID, "kept");
  EXPECT_EQ(frame().now_step, 77);
  EXPECT_EQ(title(), "");
  // Step 1 is a tutorial step: a refused one starts no tutorial.
  EXPECT_EQ(tutorialOverlays(), 0);
  // No refused step may even ask for a scene; the frames advanced next confirm that the active one
  // stays.
  EXPECT_EQ(world.pendingSceneName(), "");
  world.advanceFrames(2);
  EXPECT_EQ(world.activeSceneName(), kScene);
}

}  // namespace
