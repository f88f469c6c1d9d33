/*
 * Holds the state of play and the text matching behind it, with no drawing. Buttons and questions
 * are named by index. selected_ and selection_ describe the same set, one for quick lookup and one
 * for order, so select, deselect, clearSelection and solveBy change both together.
 */
#include "game/puzzles/question_segments/SegmentsBoard.h"

#include <algorithm>
#include <utility>

// The flag vectors are sized from segments_, not from the parameter already moved from; this
// relies on segments_ being declared before them.
SegmentsBoard::SegmentsBoard(std::vector<std::string> segments, std::vector<Question> questions)
    : segments_(std::move(segments)),
      questions_(std::move(questions)),
      used_(segments_.size(), false),
      selected_(segments_.size(), false) {}

void SegmentsBoard::select(std::size_t k) {
  if (k >= segments_.size() || used(k) || selected_[k]) return;
  selected_[k] = true;
  selection_.push_back(static_cast<int>(k));
}

void SegmentsBoard::deselect(std::size_t k) {
  if (k >= segments_.size()) return;
  selected_[k] = false;
  std::erase(selection_, static_cast<int>(k));
}

void SegmentsBoard::clearSelection() {
  for (int k : selection_) selected_[static_cast<std::size_t>(k)] = false;
  selection_.clear();
}

std::string SegmentsBoard::selectionText() const {
  std::string out;
  for (int k : selection_) out += segments_[static_cast<std::size_t>(k)];
  return out;
}

// Compares text only; it does not check that the free segments can finish the answer.
bool SegmentsBoard::leadsToAnswer() const {
  const std::string text = selectionText();
  return std::any_of(questions_.begin(), questions_.end(),
                     [&text](const Question& q) { return !q.solved && q.answer.starts_with(text); });
}

// Depth-first search with a step back: for ABC with segments A, AB and C it tries A, finds nothing
// for BC, frees A and succeeds with AB then C. Each call leaves taken as it found it.
bool SegmentsBoard::spells(std::string_view rest, std::vector<bool>& taken) const {
  if (rest.empty()) return true;
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    if (used(k) || taken[k] || !rest.starts_with(segments_[k])) continue;
    taken[k] = true;
    const bool done = spells(rest.substr(segments_[k].size()), taken);
    taken[k] = false;
    if (done) return true;
  }
  return false;
}

int SegmentsBoard::firstButtonToPress() const {
  const auto open =
      std::find_if(questions_.begin(), questions_.end(), [](const Question& q) { return !q.solved; });
  if (open == questions_.end()) return -1;
  const std::string_view answer = open->answer;
  std::vector<bool> taken(segments_.size(), false);
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    // Selected buttons still count as free here; the search passes over used ones alone.
    if (used(k) || !answer.starts_with(segments_[k])) continue;
    taken[k] = true;
    if (spells(answer.substr(segments_[k].size()), taken)) return static_cast<int>(k);
    taken[k] = false;
  }
  return -1;
}

std::vector<int> SegmentsBoard::solveBy(const std::string& text) {
  std::vector<int> solved;
  // The loop goes on after a match: answers X, Y, X and text X give {0, 2}, while the selection is
  // used up once.
  for (std::size_t i = 0; i < questions_.size(); ++i)
    if (!questions_[i].solved && questions_[i].answer == text) {
      questions_[i].solved = true;
      solved.push_back(static_cast<int>(i));
    }
  if (solved.empty()) return solved;
  for (int k : selection_) {
    used_[static_cast<std::size_t>(k)] = true;
    selected_[static_cast<std::size_t>(k)] = false;
  }
  selection_.clear();
  return solved;
}

SegmentsBoard::Hint SegmentsBoard::hint() {
  const auto open =
      std::find_if(questions_.begin(), questions_.end(), [](const Question& q) { return !q.solved; });
  if (open == questions_.end()) return {};
  const int i = static_cast<int>(open - questions_.begin());
  if (!open->hintOpen) {
    open->hintOpen = true;
    return {i, false};
  }
  open->solved = true;
  return {i, true};
}

bool SegmentsBoard::allSolved() const {
  return std::all_of(questions_.begin(), questions_.end(), [](const Question& q) { return q.solved; });
}

void SegmentsBoard::restoreSolved(std::size_t i) {
  // A saved index beyond the current questions is ignored.
  if (i < questions_.size()) questions_[i].solved = true;
}

void SegmentsBoard::restoreUsed(std::size_t k) {
  if (k < used_.size()) used_[k] = true;
}
