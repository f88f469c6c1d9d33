// WheelBonusList: the reviewed list of words a wheel accepts beside its grid's (game_data/bonus_words.txt:
// one word a line, '#' starts a comment), read once per world on first use. A missing list accepts nothing,
// with one log line.
#pragma once

#include <set>
#include <string>

namespace engine {
class World;
}

class WheelBonusList {
 public:
  static constexpr const char* path = "game_data/bonus_words.txt";
  // Every 5 bonus words pay this much.
  static constexpr int wordsPerPay = 5;
  static constexpr int pay = 10;

  static const WheelBonusList& of(engine::World& world);
  bool contains(const std::string& word) const { return words_.count(word) != 0; }
  std::size_t size() const { return words_.size(); }
  void read(const std::string& text);

 private:
  std::set<std::string, std::less<>> words_;
  bool loaded_ = false;
};
