#include "game/Script_main/LevelValidation.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdio>
#include <set>
#include <vector>

#include "game/Script_main/Chars.h"
#include "game/puzzles/quick_question/WordLetters.h"

namespace {

template <class N>
std::string num(N value) {
  return std::to_string(value);
}

std::string gridText(int a, int b) {
  return num(a) + " x " + num(b);
}

bool sideFits(int side) {
  return side >= 1 && side <= kMaxGridSide;
}

// Both sides are checked before they are multiplied, so the product always fits an int.
std::string gridFault(int hh, int vv) {
  if (sideFits(hh) && sideFits(vv)) return {};
  return "the grid is " + gridText(hh, vv) + "; \"hh\" and \"vv\" must each be 1 to " + num(kMaxGridSide);
}

std::string codeFault(int code) {
  return num(code) + "; letter codes are 0..35";
}

// A cell of a letter grid: a letter, or -1 (the crossword's gap, the scattered letters' blank tile).
std::string gridCellsFault(const std::vector<int>& chars, int hh, int vv, const char* blank) {
  const int cells = hh * vv;
  if (chars.size() < static_cast<std::size_t>(cells))
    return "\"chars\" holds " + num(chars.size()) + " of the " + gridText(hh, vv) + " grid's " + num(cells) +
           " cells";
  for (int k = 0; k < cells; ++k)
    if (chars[k] != -1 && !Chars::isLetter(chars[k]))
      return "cell " + num(k) + " holds " + num(chars[k]) + "; a cell holds a letter code 0..35, or -1 for " +
             blank;
  return {};
}

}  // namespace

std::string levelFault(const web_item1& w) {
  if (std::string fault = gridFault(w.hh, w.vv); !fault.empty()) return fault;
  if (std::string fault = gridCellsFault(w.chars, w.hh, w.vv, "a gap"); !fault.empty()) return fault;
  if (w.qus.empty()) return "the level has no questions";
  const int cells = w.hh * w.vv;
  std::vector<bool> covered(static_cast<std::size_t>(cells), false);
  for (std::size_t q = 0; q < w.qus.size(); ++q) {
    const std::vector<int>& ans = w.qus[q].ans;
    const std::string question = "question " + num(q + 1);
    if (ans.empty()) return question + " has no answer cells";
    // Longer answers leave the stand's slot draw with no free slot: it would never finish.
    if (ans.size() > static_cast<std::size_t>(kCrosswordStandSize))
      return question + " answer has " + num(ans.size()) + " letters; the stand holds at most " +
             num(kCrosswordStandSize);
    for (int cell : ans) {
      if (cell < 0 || cell >= cells)
        return question + " answer cell " + num(cell) + " is outside the " + gridText(w.hh, w.vv) + " grid";
      if (w.chars[cell] == -1) return question + " answer cell " + num(cell) + " is a gap";
      covered[cell] = true;
    }
  }
  // Only answers solve cells, and the level is won when every cell is solved.
  for (int k = 0; k < cells; ++k)
    if (w.chars[k] != -1 && !covered[k])
      return "cell " + num(k) + " is in no answer, so the level can never be won";
  return {};
}

std::string levelFault(const web_item2& web) {
  if (std::string fault = gridFault(web.hh, web.vv); !fault.empty()) return fault;
  const int cells = web.hh * web.vv;
  // Tiles 0 and 1 set how far apart neighbouring tiles of a path may be. Laid out row by row they are
  // always neighbours: side by side, or one above the other in a one-column grid.
  if (cells < 2) return "the grid has 1 tile; tracing a word needs at least 2";
  if (std::string fault = gridCellsFault(web.chars, web.hh, web.vv, "a blank tile"); !fault.empty())
    return fault;
  if (web.qus.empty()) return "the level has no words";
  auto neighbours = [&web](int a, int b) {
    return std::abs(a / web.vv - b / web.vv) <= 1 && std::abs(a % web.vv - b % web.vv) <= 1;
  };
  // The word each tile belongs to, from 1; 0 for none.
  std::vector<std::size_t> owner(static_cast<std::size_t>(cells), 0);
  for (std::size_t i = 0; i < web.qus.size(); ++i) {
    const std::string word = "word " + num(i + 1);
    int previous = -1;
    for (int cell : web.qus[i].ans) {
      if (cell == -3) continue;
      if (cell < 0 || cell >= cells)
        return word + " cell " + num(cell) + " is outside the " + gridText(web.hh, web.vv) + " grid";
      if (web.chars[cell] == -1) return word + " cell " + num(cell) + " is a blank tile";
      // A found word's tiles are solved, and a solved tile never joins a path nor takes a hint: the other
      // word could never be finished.
      if (owner[cell] == i + 1)
        return word + " takes tile " + num(cell) + " twice; a path never comes back to a tile";
      if (owner[cell] != 0)
        return "tile " + num(cell) + " is in word " + num(owner[cell]) + " and " + word +
               ", so once one is found the other can never be";
      if (previous >= 0 && !neighbours(previous, cell))
        return word + " goes from tile " + num(previous) + " to tile " + num(cell) +
               ", which are not neighbours, so it can never be traced";
      owner[cell] = i + 1;
      previous = cell;
    }
    // An empty path is never checked, so a word without letters is never found.
    if (previous < 0) return word + " has no letters";
  }
  for (int k = 0; k < cells; ++k)
    if (web.chars[k] != -1 && owner[k] == 0)
      return "tile " + num(k) + " is in no word, so the level can never be won";
  return {};
}

std::string levelFault(const web_item4& w) {
  if (w.ans.empty()) return "the answer is empty";
  if (w.btns.empty()) return "there are no letter buttons";
  if (w.btns.size() > static_cast<std::size_t>(kFourPicturesButtons))
    return "there are " + num(w.btns.size()) + " letter buttons; the scene has " + num(kFourPicturesButtons);
  for (std::size_t i = 0; i < w.ans.size(); ++i)
    if (!Chars::isLetter(w.ans[i])) return "answer letter " + num(i + 1) + " has code " + codeFault(w.ans[i]);
  for (std::size_t j = 0; j < w.btns.size(); ++j)
    if (!Chars::isLetter(w.btns[j])) return "button " + num(j + 1) + " has code " + codeFault(w.btns[j]);
  return {};
}

std::string hintFreeFault(const web_item4& w) {
  for (std::size_t i = 0; i < w.ans.size(); ++i) {
    const int code = w.ans[i];
    // Each letter once, at its first place in the answer.
    if (std::find(w.ans.begin(), w.ans.begin() + static_cast<std::ptrdiff_t>(i), code) !=
        w.ans.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    const auto needed = std::count(w.ans.begin(), w.ans.end(), code);
    const auto offered = std::count(w.btns.begin(), w.btns.end(), code);
    if (offered < needed)
      return "the answer has letter " + num(code) + " (" + Chars::letter(code) + ") " + num(needed) +
             " times but the buttons " + num(offered) + ", so the level cannot be solved without hints";
  }
  return {};
}

namespace {

// The segments of the question segments' board that could make up part of an answer, each with how many
// of its places are still unused.
struct Piece {
  std::string text;
  int left = 0;
};

// Whether answer[pos..] is a join of unused pieces. `failed` holds the unused counts already known to
// fail; they also fix pos (the used pieces' lengths add up to it), so each state is tried once.
bool joins(const std::string& answer, std::size_t pos, std::vector<Piece>& pieces,
           std::set<std::vector<int>>& failed) {
  if (pos == answer.size()) return true;
  std::vector<int> state;
  for (const Piece& p : pieces) state.push_back(p.left);
  if (failed.count(state) != 0) return false;
  for (Piece& p : pieces) {
    if (p.left == 0 || answer.compare(pos, p.text.size(), p.text) != 0) continue;
    --p.left;
    const bool found = joins(answer, pos + p.text.size(), pieces, failed);
    ++p.left;
    if (found) return true;
  }
  failed.insert(std::move(state));
  return false;
}

// Whether some of the board's segments, each place used once at most, join into the answer.
bool segmentsJoinInto(const std::string& answer, const std::vector<std::string>& segments, int places) {
  std::vector<Piece> pieces;
  for (int k = 0; k < places; ++k) {
    const std::string& s = segments[static_cast<std::size_t>(k)];
    if (s.empty() || answer.find(s) == std::string::npos) continue;
    auto same = std::find_if(pieces.begin(), pieces.end(), [&s](const Piece& p) { return p.text == s; });
    if (same == pieces.end())
      pieces.push_back({s, 1});
    else
      ++same->left;
  }
  std::set<std::vector<int>> failed;
  return joins(answer, 0, pieces, failed);
}

}  // namespace

std::string levelFault(const web_item6& web) {
  if (std::string fault = gridFault(web.hh, web.vv); !fault.empty()) return fault;
  const int cells = web.hh * web.vv;
  if (web.chars.size() < static_cast<std::size_t>(cells))
    return "\"chars\" holds " + num(web.chars.size()) + " of the " + gridText(web.hh, web.vv) + " grid's " +
           num(cells) + " segments";
  if (web.qus.empty()) return "the level has no questions";
  for (std::size_t i = 0; i < web.qus.size(); ++i) {
    const std::string& ans = web.qus[i].ans;
    // An empty selection joins into it: clearing the selection would solve it.
    if (ans.empty()) return "question " + num(i + 1) + " has an empty answer";
    if (!segmentsJoinInto(ans, web.chars, cells))
      return "question " + num(i + 1) + " answer \"" + ans +
             "\" is no join of the board's segments, so only hints can solve it";
  }
  return {};
}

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
