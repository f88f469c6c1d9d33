// The connect-letters record's checks, the pool reader and the board's rules on data alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/daily/DailyPuzzles.h"
#include "game/puzzles/connect_letters/ConnectBoard.h"
#include "game/puzzles/connect_letters/ConnectValidation.h"

namespace {

// كتاب across the top, كتب down from its first letter, بيت down from its last.
web_item3 books() {
  // Each refusal case below changes a copy of this record, so it has to pass levelFault itself;
  // AGoodRecordPassesAndAPoolOfThemReads checks that.
  web_item3 web;
  web.id = "t1";
  // Each letter is on the wheel once, so a word that needs one twice cannot be traced. Five
  // letters is also the smallest wheel allowed, so dropping one is enough for a fault.
  web.letters = {"ك", "ت", "ا", "ب", "ي"};
  web.rows = 3;
  web.cols = 4;
  web.words = {{"كتاب", 0, 0, "across"}, {"كتب", 0, 0, "down"}, {"بيت", 0, 3, "down"}};
  return web;
}

struct FaultCase {
  const char* name;
  // Edits a fresh books() in place, so no case sees another's change.
  std::function<void(web_item3&)> change;
  // A part of the expected reason, matched anywhere in the text. It must not be empty: an empty
  // string is found in every text, so the case would pass even for an accepted record.
  const char* fault;
};

class RecordFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RecordFaults, AreRefusedWithTheirReason) {
  web_item3 web = books();
  GetParam().change(web);
  EXPECT_NE(levelFault(web).find(GetParam().fault), std::string::npos) << levelFault(web);
}

// Cases that pick a word by index rely on the order in books(): words[2] is بيت, going down column
// 3 from row 0. Set to row 1 it would need rows 1 to 3, and a grid of 3 rows ends at row 2;
// changed to ايت it puts ا on the cell where كتاب has ب.
INSTANTIATE_TEST_SUITE_P(
    Connect, RecordFaults,
    ::testing::Values(
        FaultCase{"ShortWheel", [](web_item3& w) { w.letters.resize(4); },
                  "its wheel has 4 letters, not 5 to 7"},
        FaultCase{"LongWheel", [](web_item3& w) { w.letters.resize(8, "م"); }, "its wheel has 8 letters"},
        FaultCase{"NotALetter", [](web_item3& w) { w.letters[4] = "x"; },
                  "wheel letter 4 'x' is not a letter"},
        FaultCase{"BigGrid", [](web_item3& w) { w.cols = 9; }, "not within 1..8 x 1..8"},
        FaultCase{"TwoWords", [](web_item3& w) { w.words.pop_back(); }, "it has 2 words, not 3 to 8"},
        FaultCase{"ShortWord", [](web_item3& w) { w.words[2].word = "بي"; }, "has fewer than 3 letters"},
        FaultCase{"Repeated",
                  [](web_item3& w) {
                    // Down from row 0 these four letters also leave the 3-row grid, yet the reason
                    // has to name the repeat.
                    w.words[1] = {"كتاب", 0, 0, "down"};
                  },
                  "is in the grid twice"},
        FaultCase{"Direction", [](web_item3& w) { w.words[2].dir = "up"; }, "runs 'up', not across or down"},
        FaultCase{"NotOnTheWheel", [](web_item3& w) { w.words[2].word = "بيس"; },
                  "needs more 'س' than the wheel has, so it cannot be traced"},
        FaultCase{"LetterTwice", [](web_item3& w) { w.words[2].word = "بيب"; },
                  "needs more 'ب' than the wheel has"},
        FaultCase{"OffTheGrid", [](web_item3& w) { w.words[2].row = 1; }, "runs off the 3 x 4 grid"},
        FaultCase{"Clash", [](web_item3& w) { w.words[2].word = "ايت"; }, "with a different letter"},
        FaultCase{"Apart",
                  [](web_item3& w) {
                    // Five rows keep row 4 inside the grid, so the word does not run off it. كتب
                    // ends at row 2, which leaves row 3 empty between the words.
                    w.rows = 5;
                    w.words[2] = {"بيت", 4, 0, "across"};
                  },
                  "do not all hang together"},
        FaultCase{"SideBySide",
                  [](web_item3& w) {
                    // تاب down from the ت of كتاب: its ا lies beside the ت of كتب.
                    w.words[2] = {"تاب", 0, 1, "down"};
                  },
                  "touch side by side without being one word"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ConnectRecord, AGoodRecordPassesAndAPoolOfThemReads) {
  EXPECT_EQ(levelFault(books()), "");
  DailyPool pool;
  EXPECT_EQ(readDailyPool(R"({"version": 1, "intro": [], "days": []})", pool), "it has no days");
  // This text has no days either, so the exact match shows that the version is reported ahead of
  // them.
  EXPECT_EQ(readDailyPool(R"({"version": 2, "days": []})", pool), "version 2 is not 1");
  // One faulty puzzle closes the pool and is named.
  const std::string bad = R"({"version": 1, "days": [{"id": "d9", "letters": ["ك"], "rows": 1, "cols": 1}]})";
  // The record has no words either, but only its wheel is reported, after its index and id.
  EXPECT_EQ(readDailyPool(bad, pool), "days[0] 'd9': its wheel has 1 letters, not 5 to 7");
}

TEST(ConnectBoard, AReleaseSaysWhatItSpelled) {
  ConnectBoard board(books());
  // The wheel: ك0 ت1 ا2 ب3 ي4.
  auto spell = [&](std::vector<int> tiles) {
    // Tiles join one at a time and release ends the word. The board is captured by reference, so a
    // word found in one call stays found for the next.
    for (int t : tiles) board.join(t);
    return board.release();
  };
  EXPECT_EQ(spell({0, 1}).spelled, ConnectBoard::Spelled::TooShort);
  const ConnectBoard::Release found = spell({0, 1, 3});
  EXPECT_EQ(found.spelled, ConnectBoard::Spelled::Found);
  // Tiles 0, 1 and 3 spell كتب, which is index 1 in books().
  EXPECT_EQ(found.word, 1);
  EXPECT_TRUE(board.cell(2, 0).shown);
  EXPECT_EQ(spell({0, 1, 3}).spelled, ConnectBoard::Spelled::FoundBefore);
  const ConnectBoard::Release other = spell({1, 2, 3});
  EXPECT_EQ(other.spelled, ConnectBoard::Spelled::NotInGrid);
  EXPECT_EQ(other.text, "تاب");
  // A tile joins a word once: going back over it adds nothing.
  board.join(0);
  board.join(0);
  // A size of 1 also shows that the releases above left the path empty.
  EXPECT_EQ(board.path().size(), 1u);
}

TEST(ConnectBoard, ShuffleMovesLettersAndKeepsWhatWasFound) {
  ConnectBoard board(books());
  for (int t : board.tilesSpelling("كتاب")) board.join(t);
  board.release();
  // Left unreleased so that the shuffle has a word in progress to end.
  board.join(0);
  board.shuffle({4, 3, 2, 1, 0});
  EXPECT_TRUE(board.path().empty()) << "a shuffle ends the word in progress";
  EXPECT_EQ(board.wheelLetter(0), "ي");
  // The wheel now reads ي ب ا ت ك, so ك is at 4, ت at 3 and ب at 1.
  EXPECT_EQ(board.tilesSpelling("كتب"), (std::vector<int>{4, 3, 1}));
  EXPECT_TRUE(board.found(0));
  // Not a permutation: nothing moves.
  board.shuffle({0, 0, 1, 2, 3});
  EXPECT_EQ(board.wheelLetter(0), "ي");
}

TEST(ConnectBoard, HintsRevealTheFirstUnfinishedWordAndCompleteWhatTheyFill) {
  ConnectBoard board(books());
  for (int t : board.tilesSpelling("كتاب")) board.join(t);
  board.release();
  // كتب: its ك is shown already, so the hint goes to its ت, then its ب, which finds it.
  ConnectBoard::Reveal first = board.reveal();
  // Cells are numbered row by row as row * cols + col, so row 1, column 0 on 4 columns is 4.
  EXPECT_EQ(first.cell, 1 * 4 + 0);
  EXPECT_TRUE(first.found.empty());
  ConnectBoard::Reveal second = board.reveal();
  // Filling row 2, column 0 completes كتب, and the reveal that completes a word returns its index.
  EXPECT_EQ(second.found, std::vector<int>{1});
  // بيت already shows the ب it shares with كتاب, so two reveals finish it: ي here, then ت.
  board.reveal();
  const ConnectBoard::Reveal last = board.reveal();
  EXPECT_EQ(last.found, std::vector<int>{2});
  EXPECT_TRUE(board.allFound());
  EXPECT_FALSE(board.hasLetterToReveal());
  // -1 means that no cell was revealed; real cell numbers start at 0.
  EXPECT_EQ(board.reveal().cell, -1);
}

}  // namespace
