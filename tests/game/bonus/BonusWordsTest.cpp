// The bonus words on their own: the list as the content tool writes it (comments, and lines that are no
// word of the game's letters left out), the letters counted in the game's alphabet, and one level's tally:
// an answer or an unlisted word is no bonus, each bonus word counts once, every fifth pays, and what is
// kept comes back without paying again.
#include <gtest/gtest.h>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "game/puzzles/BonusWords.h"

namespace {

// كتب مكتب كاتب كتاب مكتبة ملعب, an answer (قمر) and lines the list must not take.
constexpr const char* kList =
    "# reviewed words\n"
    "كتب\nمكتب\r\nكاتب\n  كتاب  \nمكتبة\nملعب\nقمر\n"
    "\n"
    "بر\n"     // two letters
    "كتَب\n"    // a diacritic
    "book\n"   // not Arabic
    "كـتب\n";  // a tatweel

TEST(BonusWordListTest, TakesTheWordsAndLeavesOutWhatIsNoWordOfTheGamesLetters) {
  const BonusWordList list = BonusWordList::parse(kList);
  EXPECT_EQ(list.size(), 7u);
  EXPECT_EQ(list.skipped(), 4u);
  for (const char* word : {"كتب", "مكتب", "كتاب", "قمر"}) EXPECT_TRUE(list.contains(word)) << word;
  for (const char* word : {"بر", "كتَب", "book", "# reviewed words", ""})
    EXPECT_FALSE(list.contains(word)) << word;
}

TEST(BonusWordListTest, TheShippedListLoadsWhole) {
  engine::World world;
  world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
  const BonusWordList& list = BonusWordList::of(world);
  EXPECT_GT(list.size(), 1000u);
  EXPECT_EQ(list.skipped(), 0u) << "every line is a word of the game's letters";
  EXPECT_EQ(&BonusWordList::of(world), &list) << "loaded once";
}

TEST(BonusWordListTest, CountsLettersInTheGamesAlphabet) {
  const std::pair<const char*, int> cases[] = {{"كتب", 3},  {"أإآة", 4}, {"ى", 1},     {"", 0},
                                               {"كتَب", -1}, {"ab", -1},  {"كـتب", -1}, {"\xD9", -1}};
  for (const auto& [word, letters] : cases) EXPECT_EQ(letterCount(word), letters) << word;
}

TEST(BonusWordsTest, EachWordCountsOnceAndEveryFifthPays) {
  const BonusWordList list = BonusWordList::parse(kList);
  BonusWords words(list, {"قمر", "سمك"});
  using V = BonusWords::Verdict;
  struct Offer {
    const char* word;
    V verdict;
    int coins;
  };
  const Offer offers[] = {
      {"قمر", V::NotBonus, 0},  // an answer, though listed
      {"سمك", V::NotBonus, 0},  // an answer, not listed
      {"بكت", V::NotBonus, 0},  // not listed
      {"كتب", V::Found, 0},          {"كتب", V::AlreadyFound, 0},
      {"مكتب", V::Found, 0},         {"كاتب", V::Found, 0},
      {"كتاب", V::Found, 0},         {"مكتبة", V::Found, BonusWords::kCoinsPerPayment},
      {"مكتبة", V::AlreadyFound, 0}, {"ملعب", V::Found, 0},
  };
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.word);
    const BonusWords::Outcome outcome = words.offer(o.word);
    EXPECT_EQ(outcome.verdict, o.verdict);
    EXPECT_EQ(outcome.coins, o.coins);
  }
  EXPECT_EQ(words.count(), 6);
}

TEST(BonusWordsTest, WhatIsKeptComesBackWithoutItsPayment) {
  const BonusWordList list = BonusWordList::parse(kList);
  BonusWords before(list, {"قمر"});
  for (const char* word : {"كتب", "مكتب", "كاتب", "كتاب"}) before.offer(word);

  BonusWords after(list, {"قمر"});
  // A damaged or hand-edited value: an answer, an unlisted word and a repeat are dropped.
  after.restore(before.saved() + "قمر\nبكت\nكتب\n");
  EXPECT_EQ(after.found(), before.found());
  EXPECT_EQ(after.offer("كتب").verdict, BonusWords::Verdict::AlreadyFound);
  // The fifth word still pays: the four restored were paid for nothing more.
  EXPECT_EQ(after.offer("مكتبة").coins, BonusWords::kCoinsPerPayment);
}

}  // namespace
