/*
 * Checks a level record and returns the first fault as text, or empty text when none is found.
 * Counts and letter codes come first, then the answer's width, and last whether the buttons supply
 * enough of each letter. The width limit is worked out from Manger4's own cell size, so it follows
 * any change there.
 */
#include "game/puzzles/four_pictures/FourPicturesValidation.h"

#include <algorithm>
#include <cstddef>

#include "game/Script_main/Chars.h"
#include "game/Script_main/LevelValidation.h"
#include "game/puzzles/four_pictures/Manger4.h"

// The helpers every kind's check shares.
using namespace validation;

namespace {

bool answerRowHolds(int letters) {
  const float size = Manger4::squareSize(letters);
  // n cells have n - 1 gaps: five cells lose 20 of the 404 units, leaving at most 76.8 for each
  // cell.
  return letters * size + (letters - 1) * kFourPicturesAnswerSpacing <= kFourPicturesAnswerWidth;
}

}  // namespace

int longestFourPicturesAnswer() {
  // One letter is taken to fit untested, so the result is at least 1.
  int letters = 1;
  while (answerRowHolds(letters + 1)) ++letters;
  return letters;
}

std::string levelFault(const web_item4& w) {
  // Needed here because hintFreeFault finds no fault in an empty answer.
  if (w.ans.empty()) return "the answer is empty";
  if (w.btns.empty()) return "there are no letter buttons";
  if (w.btns.size() > static_cast<std::size_t>(kFourPicturesButtons))
    return "there are " + num(w.btns.size()) + " letter buttons; the scene has " + num(kFourPicturesButtons);
  for (std::size_t i = 0; i < w.ans.size(); ++i)
    if (!Chars::isLetter(w.ans[i])) return "answer letter " + num(i + 1) + " has code " + codeFault(w.ans[i]);
  for (std::size_t j = 0; j < w.btns.size(); ++j)
    if (!Chars::isLetter(w.btns[j])) return "button " + num(j + 1) + " has code " + codeFault(w.btns[j]);
  // Cells past the row's ends would lie off the screen, out of reach.
  if (const int longest = longestFourPicturesAnswer(); w.ans.size() > static_cast<std::size_t>(longest))
    return "the answer has " + num(w.ans.size()) + " letters; the answer row holds " + num(longest) +
           " at most";
  return hintFreeFault(w);
}

std::string hintFreeFault(const web_item4& w) {
  for (std::size_t i = 0; i < w.ans.size(); ++i) {
    const int code = w.ans[i];
    // Each letter once, at its first place in the answer.
    if (std::find(w.ans.begin(), w.ans.begin() + static_cast<std::ptrdiff_t>(i), code) !=
        w.ans.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    // With answer {4, 7, 4} and buttons {4, 7, 9}, code 4 is needed twice but offered once, a
    // fault.
    const auto needed = std::count(w.ans.begin(), w.ans.end(), code);
    const auto offered = std::count(w.btns.begin(), w.btns.end(), code);
    if (offered < needed)
      return "the answer has letter " + num(code) + " (" + Chars::letter(code) + ") " + num(needed) +
             " times but the buttons " + num(offered) + ", so the level cannot be solved without hints";
  }
  return {};
}
