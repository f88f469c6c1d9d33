#include "game/puzzles/quick_question/QuickQuestionValidation.h"

#include <cstddef>
#include <cstdio>

#include "game/Script_main/LevelValidation.h"
#include "game/puzzles/quick_question/WordLetters.h"

// The helpers every kind's check shares.
using namespace validation;

namespace {

// "U+064E": names a character that may not show in a log line (a mark, a space).
std::string codePointName(const std::string& letter) {
  std::size_t at = 0;
  const char32_t cp = letter.empty() ? 0 : engine::utf8::next(letter, at);
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

}  // namespace

std::string levelFault(const web_item_Ramadan& web) {
  // With no word the board is an empty phrase whose win check never runs.
  if (web.ans.empty()) return "the answer has no words";
  for (std::size_t i = 0; i < web.ans.size(); ++i)
    if (web.ans[i].str.empty()) return "word " + num(i + 1) + " has no text";
  if (web.isImg == 1 && web.ImgUrl.empty()) return "isImg is 1 but ImgUrl names no picture";
  const bool single = web.ans.size() == 1;
  // The letters to find go onto the buttons: each must be a letter a button can show, and all must fit.
  std::size_t toFind = 0;
  for (std::size_t i = 0; i < web.ans.size(); ++i) {
    const WordRamadan& word = web.ans[i];
    if (!single && word.isOpen != 1) continue;
    const std::vector<std::string> letters = wordLetters(word.str);
    for (std::size_t k = 0; k < letters.size(); ++k)
      if (letterCode(letters[k]) < 0)
        return "word " + num(i + 1) + " letter " + num(k + 1) + " (" + codePointName(letters[k]) +
               ") is not one of the game's letters, so no button can offer it";
    toFind += letters.size();
  }
  if (toFind > static_cast<std::size_t>(kQuickQuestionButtons))
    return "the words to find hold " + num(toFind) + " letters but there are only " +
           num(kQuickQuestionButtons) + " buttons, so the level can never be won";
  if (single) return {};
  // Phrase mode: widths size the slots, and only words with isOpen 1 are found.
  bool anyOpen = false;
  for (std::size_t i = 0; i < web.ans.size(); ++i) {
    const WordRamadan& word = web.ans[i];
    if (word.isOpen != 0 && word.isOpen != 1)
      return "word " + num(i + 1) + " has isOpen " + num(word.isOpen) + "; it must be 0 or 1";
    if (word.width < 0)
      return "word " + num(i + 1) + " has width " + num(word.width) + "; a width is 0 or more";
    anyOpen = anyOpen || word.isOpen == 1;
  }
  if (!anyOpen) return "no word of the phrase has isOpen 1, so the level can never be won";
  return {};
}
