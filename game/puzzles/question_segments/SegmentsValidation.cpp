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

// Whether every answer can be joined from the board at once: a segment used for one answer leaves the
// board, so the answers draw their segments from one pool. Answers alike count once (one selection solves
// them all). An assignment found here can be tapped: with the shorter answers solved first, no partial
// selection ever matches an answer still open. The search remembers the states that
// failed (which answer, where in it, the pieces left) and gives up after `budget` of them; `exhausted`
// then says so.
class SharedPool {
 public:
  SharedPool(const web_item6& web, int places) {
    for (const Qus6& q : web.qus)
      if (std::find(answers_.begin(), answers_.end(), q.ans) == answers_.end()) answers_.push_back(q.ans);
    for (int k = 0; k < places; ++k) {
      const std::string& s = web.chars[static_cast<std::size_t>(k)];
      const bool useful = std::any_of(answers_.begin(), answers_.end(),
                                      [&s](const std::string& a) { return a.find(s) != std::string::npos; });
      if (s.empty() || !useful) continue;
      auto same = std::find_if(pieces_.begin(), pieces_.end(), [&s](const Piece& p) { return p.text == s; });
      if (same == pieces_.end())
        pieces_.push_back({s, 1});
      else
        ++same->left;
    }
  }

  bool fits() { return place(0, 0); }
  bool exhausted() const { return steps_ > kBudget; }

 private:
  static constexpr int kBudget = 20000;

  bool place(std::size_t answer, std::size_t pos) {
    if (pos == answers_[answer].size()) {
      if (++answer == answers_.size()) return true;
      pos = 0;
    }
    std::string state = std::to_string(answer) + ":" + std::to_string(pos) + ":";
    for (const Piece& p : pieces_) state += std::to_string(p.left) + ",";
    if (failed_.count(state) != 0) return false;
    if (++steps_ > kBudget) return false;
    const std::string& text = answers_[answer];
    for (Piece& p : pieces_) {
      if (p.left == 0 || text.compare(pos, p.text.size(), p.text) != 0) continue;
      --p.left;
      const bool found = place(answer, pos + p.text.size());
      ++p.left;
      if (found) return true;
      if (exhausted()) return false;
    }
    failed_.insert(std::move(state));
    return false;
  }

  std::vector<std::string> answers_;
  std::vector<Piece> pieces_;
  std::set<std::string> failed_;
  int steps_ = 0;
};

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
  SharedPool pool(web, cells);
  if (pool.fits()) return {};
  if (pool.exhausted()) return "its answers and segments are too many to check that the board can be won";
  return "the answers together need more of the board's segments than it has (a segment used for one "
         "answer leaves the board), so only hints can solve them all";
}
