// Answers that are right but for one letter, one for each position: a check that looks at only some of the
// letters (the first n - 1, every other one) lets one of them through.
#pragma once

#include <cstddef>
#include <vector>

template <class Letters, class Letter>
std::vector<Letters> wrongInOneLetter(const Letters& answer, const Letter& wrong) {
  std::vector<Letters> out;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    Letters copy = answer;
    copy[i] = wrong;
    out.push_back(copy);
  }
  return out;
}
