/*
 * Decides whether a connect-letters record can be played and says why not. levelFault checks the
 * wheel, the grid's size and the number of words, then lays the words into a cell array that the
 * connection check and the stray-run check read. The first fault found ends the work, and the
 * order matters: each step relies on the bounds and the cells that earlier steps established.
 */
#include "game/puzzles/connect_letters/ConnectValidation.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/Script_main/Chars.h"

std::vector<std::string> lettersOf(std::string_view word) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < word.size()) {
    const auto lead = static_cast<unsigned char>(word[i]);
    // The high bits of the lead byte give the character's length: 0xD8, which begins many Arabic
    // letters, has 110 on top and so takes 2 bytes. A continuation byte in this place gives 0 and
    // is refused.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Tested before the loop below so that a character cut off at the end is never read past the
    // text.
    if (length == 0 || i + length > word.size()) return {};
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(word[i + k]) & 0xC0) != 0x80) return {};
    out.emplace_back(word.substr(i, length));
    i += length;
  }
  return out;
}

namespace {

// The bytes must match an entry of Chars::arr exactly; a letter stored in any other form is
// refused.
bool isAlphabetLetter(const std::string& letter) {
  return std::find(Chars::arr.begin(), Chars::arr.end(), letter) != Chars::arr.end();
}

std::string wordName(size_t i, const Word3& w) {
  return "word " + std::to_string(i) + " '" + w.word + "'";
}

// The cells of the grid and what each holds, laid from the words; the fault, empty when they fit.
std::string layWords(const web_item3& web, std::vector<std::string>& cells) {
  // levelFault has already held rows and cols to 1..8, so the product is positive and at most 64.
  cells.assign(static_cast<size_t>(web.rows * web.cols), "");
  std::map<std::string, int> wheel;
  // Repeats count: a wheel with the same letter on two tiles allows that letter twice in a word.
  for (const std::string& l : web.letters) ++wheel[l];
  std::set<std::string> seen;
  for (size_t i = 0; i < web.words.size(); ++i) {
    const Word3& w = web.words[i];
    const std::vector<std::string> letters = lettersOf(w.word);
    // Malformed UTF-8 ends here too, since lettersOf returns an empty list for it.
    if (letters.size() < 3) return wordName(i, w) + " has fewer than 3 letters";
    if (!seen.insert(w.word).second)
      return wordName(i, w) + " is in the grid twice, so it could never be found twice";
    if (w.dir != "across" && w.dir != "down")
      return wordName(i, w) + " runs '" + w.dir + "', not across or down";
    // Counted afresh for each word: a path uses a tile once, but the next word has the whole wheel
    // again.
    std::map<std::string, int> need;
    for (const std::string& l : letters) ++need[l];
    for (const auto& [letter, count] : need)
      if (wheel[letter] < count)
        return wordName(i, w) + " needs more '" + letter + "' than the wheel has, so it cannot be traced";
    const bool across = w.dir == "across";
    // Row and column of the last letter: 4 letters across from column 2 end at column 5, which
    // needs a grid of at least 6 columns. This must hold before the loop below writes into cells.
    const int lastRow = w.row + (across ? 0 : static_cast<int>(letters.size()) - 1);
    const int lastCol = w.col + (across ? static_cast<int>(letters.size()) - 1 : 0);
    if (w.row < 0 || w.col < 0 || lastRow >= web.rows || lastCol >= web.cols)
      return wordName(i, w) + " runs off the " + std::to_string(web.rows) + " x " + std::to_string(web.cols) +
             " grid";
    for (size_t k = 0; k < letters.size(); ++k) {
      const int r = w.row + (across ? 0 : static_cast<int>(k));
      const int c = w.col + (across ? static_cast<int>(k) : 0);
      std::string& cell = cells[static_cast<size_t>(r * web.cols + c)];
      // An empty cell is free, and a cell with the same letter is a proper crossing.
      if (!cell.empty() && cell != letters[k])
        return wordName(i, w) + " crosses another word at row " + std::to_string(r) + ", column " +
               std::to_string(c) + " with a different letter";
      cell = letters[k];
    }
  }
  return {};
}

// Every filled cell reached from the first one through filled neighbours.
bool connected(const web_item3& web, const std::vector<std::string>& cells) {
  // A flood fill from the first filled cell; the grid is connected when it visits as many cells as
  // are filled.
  const auto first =
      std::find_if(cells.begin(), cells.end(), [](const std::string& c) { return !c.empty(); });
  if (first == cells.end()) return false;
  std::vector<bool> reached(cells.size(), false);
  std::vector<int> todo{static_cast<int>(first - cells.begin())};
  // Cells are marked when they are pushed, not when popped, so none enters the list twice and
  // count stays exact.
  reached[static_cast<size_t>(todo[0])] = true;
  size_t count = 0;
  while (!todo.empty()) {
    const int k = todo.back();
    todo.pop_back();
    ++count;
    // Undoes r * cols + c: with 5 columns, cell 13 is row 2, column 3.
    const int r = k / web.cols, c = k % web.cols;
    const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (const auto& n : next) {
      // Rows and columns are tested apart, because the index alone would wrap: column -1 would
      // land on the last cell of the row above.
      if (n[0] < 0 || n[1] < 0 || n[0] >= web.rows || n[1] >= web.cols) continue;
      const auto j = static_cast<size_t>(n[0] * web.cols + n[1]);
      if (reached[j] || cells[j].empty()) continue;
      reached[j] = true;
      todo.push_back(static_cast<int>(j));
    }
  }
  return count == static_cast<size_t>(std::count_if(cells.begin(), cells.end(),
                                                    [](const std::string& c) { return !c.empty(); }));
}

// Two words touch only where they cross: every run of filled cells along a row or a column of 2 or more
// is exactly one word, so no stray word of letters side by side appears on the grid.
std::string strayRun(const web_item3& web, const std::vector<std::string>& cells) {
  std::set<std::pair<int, int>> across, down;
  for (const Word3& w : web.words) (w.dir == "across" ? across : down).insert({w.row, w.col});
  // False outside the grid, so a run that reaches the edge ends there without a case of its own.
  auto filled = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < web.rows && c < web.cols &&
           !cells[static_cast<size_t>(r * web.cols + c)].empty();
  };
  for (int r = 0; r < web.rows; ++r)
    for (int c = 0; c < web.cols; ++c) {
      if (!filled(r, c)) continue;
      // True only at the first cell of a run of 2 or more, so each run is looked at once and a
      // single cell is passed over.
      if (!filled(r, c - 1) && filled(r, c + 1)) {
        int end = c;
        while (filled(r, end + 1)) ++end;
        // The word must start where the run starts and be as long: a run over columns 2 to 5 needs
        // a 4-letter across word at column 2. Two across words end to end make one longer run and
        // fail.
        const bool word = std::any_of(web.words.begin(), web.words.end(), [&](const Word3& w) {
          return w.dir == "across" && w.row == r && w.col == c &&
                 static_cast<int>(lettersOf(w.word).size()) == end - c + 1;
        });
        if (!word)
          return "the letters at row " + std::to_string(r) + " from column " + std::to_string(c) +
                 " touch side by side without being one word";
      }
      // The same test down the columns. A cell where words cross can begin a run in both
      // directions, so this is not an else.
      if (!filled(r - 1, c) && filled(r + 1, c)) {
        int end = r;
        while (filled(end + 1, c)) ++end;
        const bool word = std::any_of(web.words.begin(), web.words.end(), [&](const Word3& w) {
          return w.dir == "down" && w.row == r && w.col == c &&
                 static_cast<int>(lettersOf(w.word).size()) == end - r + 1;
        });
        if (!word)
          return "the letters at column " + std::to_string(c) + " from row " + std::to_string(r) +
                 " touch one above the other without being one word";
      }
    }
  return {};
}

}  // namespace

std::string levelFault(const web_item3& web) {
  const int wheel = static_cast<int>(web.letters.size());
  if (wheel < kWheelMin || wheel > kWheelMax)
    return "its wheel has " + std::to_string(wheel) + " letters, not 5 to 7";
  for (size_t i = 0; i < web.letters.size(); ++i)
    if (!isAlphabetLetter(web.letters[i]))
      return "wheel letter " + std::to_string(i) + " '" + web.letters[i] +
             "' is not a letter of the alphabet";
  // Has to come before layWords, which sizes the cells by rows * cols, and before connected, which
  // divides by cols.
  if (web.rows < 1 || web.cols < 1 || web.rows > kGridMax || web.cols > kGridMax)
    return "its grid is " + std::to_string(web.rows) + " x " + std::to_string(web.cols) +
           ", not within 1..8 x 1..8";
  if (web.words.size() < 3 || web.words.size() > 8)
    return "it has " + std::to_string(web.words.size()) + " words, not 3 to 8";
  std::vector<std::string> cells;
  if (std::string fault = layWords(web, cells); !fault.empty()) return fault;
  if (!connected(web, cells)) return "its words do not all hang together, so the grid falls apart";
  return strayRun(web, cells);
}
