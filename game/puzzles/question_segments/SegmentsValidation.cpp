#include "game/puzzles/question_segments/SegmentsValidation.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "game/Script_main/LevelValidation.h"

// The helpers every kind's check shares.
using namespace validation;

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
