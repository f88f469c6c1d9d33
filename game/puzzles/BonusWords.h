// Bonus words: a word a player traces that is not one of the level's answers but is a real word from the
// game's reviewed list is a bonus word. Each counts once per level, every fifth pays coins, and the words
// found are kept with the level's state. Any puzzle kind that lets players trace free words uses these
// pieces: the list (BonusWordList), one level's tally (BonusWords) and keepBonusWords for the payment.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

// The reviewed word list, "game_data/bonus_words.txt": one word a line, lines starting with '#' are
// comments. Loaded once per world, on first use.
class BonusWordList {
 public:
  static constexpr std::size_t kShortest = 3;

  static const BonusWordList& of(engine::World& world);
  // The list in a text of that form. A line that is not a word of at least kShortest of the game's letters
  // is left out and counted (skipped).
  static BonusWordList parse(std::string_view text);

  bool contains(std::string_view word) const { return words_.contains(std::string(word)); }
  std::size_t size() const { return words_.size(); }
  std::size_t skipped() const { return skipped_; }

 private:
  std::unordered_set<std::string> words_;
  std::size_t skipped_ = 0;
  bool loaded_ = false;
};

// The letters of a word in the game's alphabet (Chars), or -1 for a text with anything else in it.
int letterCount(std::string_view word);

// One level's bonus words.
class BonusWords {
 public:
  static constexpr int kWordsPerPayment = 5;
  static constexpr int kCoinsPerPayment = 10;

  enum class Verdict {
    // Not in the list, too short, or one of the level's answers.
    NotBonus,
    AlreadyFound,
    Found,
  };
  struct Outcome {
    Verdict verdict = Verdict::NotBonus;
    // What this word earned: kCoinsPerPayment when it is a fifth, else 0.
    int coins = 0;
  };

  BonusWords() = default;
  BonusWords(const BonusWordList& list, std::vector<std::string> answers);

  Outcome offer(std::string_view word);
  int count() const { return static_cast<int>(found_.size()); }
  const std::vector<std::string>& found() const { return found_; }

  // The words found, as kept with the level's state (one a line), and back. Restoring pays nothing: those
  // words were paid for when they were found. A line that is not a bonus word of this level is dropped.
  std::string saved() const;
  void restore(std::string_view saved);

 private:
  bool isBonus(std::string_view word) const;

  const BonusWordList* list_ = nullptr;
  std::vector<std::string> answers_;
  std::vector<std::string> found_;
};

// Keeps the level's bonus words under `key` in `store` and pays `coins` through the wallet, in one
// transaction: a game killed between the two would pay a word again or lose it. False when the store
// could not keep them (the wallet then shows what is stored).
bool keepBonusWords(engine::KeyValueStore& store, const std::string& key, const BonusWords& words, int coins);
