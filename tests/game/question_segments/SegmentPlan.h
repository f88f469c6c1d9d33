// Plans the taps that solve a question-segments board: for each answer, keys (by position) whose texts, in
// tapping order, join into it, no key used twice. Plain strings in, positions out, so that a test can plan
// on the live board and an end-to-end test on the level record alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace segments {

struct Planner {
  // The keys' texts by position; an empty text is a place with no key (or a key already used).
  std::vector<std::string> keys;
  // The answers still to solve, in the order they will be played.
  std::vector<std::string> answers;

  // Taps for each answer; an answer equal to an earlier one gets no taps (the same selection solves
  // both). None when the board cannot be played to the end.
  std::optional<std::vector<std::vector<std::size_t>>> plan() {
    used_.assign(keys.size(), false);
    out_.assign(answers.size(), {});
    if (!solveFrom(0)) return std::nullopt;
    return out_;
  }

 private:
  bool solveFrom(std::size_t a) {
    if (a == answers.size()) return true;
    for (std::size_t b = 0; b < a; ++b)
      if (answers[b] == answers[a]) return solveFrom(a + 1);
    std::vector<std::size_t> taps;
    return build(a, "", taps);
  }

  // Whether `text` (a proper prefix of answer a) equals an answer still open: tapping on would solve that
  // one instead.
  bool solvesAnother(std::size_t a, const std::string& text) const {
    for (std::size_t b = a; b < answers.size(); ++b)
      if (answers[b] == text) return true;
    return false;
  }

  bool build(std::size_t a, const std::string& joined, std::vector<std::size_t>& taps) {
    const std::string& answer = answers[a];
    if (joined == answer) {
      out_[a] = taps;
      if (solveFrom(a + 1)) return true;
      return false;
    }
    if (!joined.empty() && solvesAnother(a, joined)) return false;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      if (used_[k] || key.empty() || answer.compare(joined.size(), key.size(), key) != 0) continue;
      used_[k] = true;
      taps.push_back(k);
      if (build(a, joined + key, taps)) return true;
      taps.pop_back();
      used_[k] = false;
    }
    return false;
  }

  std::vector<bool> used_;
  std::vector<std::vector<std::size_t>> out_;
};

}  // namespace segments
