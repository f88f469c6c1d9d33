// SegmentsBoard: the question segments as data, apart from their drawing. It holds each button's segment
// (the record's text), the questions' answers and whether each is solved or half shown by a hint, and the
// play: the buttons selected in order and the buttons used up. The controller moves segments through it,
// checks the joined selection against the answers on it and shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class SegmentsBoard {
 public:
  struct Question {
    std::string answer;
    bool solved = false;
    // The first half of the answer is shown.
    bool hintOpen = false;
  };
  // What a hint did: the question it was for (-1 when every question is solved), and whether it solved it
  // (else it opened the half).
  struct Hint {
    int question = -1;
    bool solved = false;
  };

  SegmentsBoard() = default;
  // Button k's segment (an empty text is a place with no button) and the questions, as the record has them.
  SegmentsBoard(std::vector<std::string> segments, std::vector<Question> questions);

  std::size_t buttonCount() const { return segments_.size(); }
  std::size_t questionCount() const { return questions_.size(); }
  const Question& question(std::size_t i) const { return questions_[i]; }
  // The button's segment left the board in a solved answer, or there never was one.
  bool used(std::size_t k) const { return used_[k] || segments_[k].empty(); }
  bool selected(std::size_t k) const { return selected_[k]; }

  void select(std::size_t k);
  void deselect(std::size_t k);
  void clearSelection();
  // The selected buttons in the order they were selected.
  const std::vector<int>& selection() const { return selection_; }
  // Their segments joined in that order, with nothing between them.
  std::string selectionText() const;
  // The selection so far begins some unsolved answer (an empty one does), so more segments may finish it.
  bool leadsToAnswer() const;

  // Every unsolved question whose answer is exactly `text` is solved; when any is, the selected buttons
  // are used up and the selection is empty. The questions solved, in order.
  std::vector<int> solveBy(const std::string& text);
  // The first unsolved question gets its half shown, or, when its half is shown already, is solved; its
  // segments stay on the board and the selection is left as it is.
  Hint hint();
  bool allSolved() const;
  // The button to press first for the first unsolved question: the first of free buttons whose segments,
  // joined, are its answer; -1 when no question is left or none can be spelt.
  int firstButtonToPress() const;

  // What the frontier step saved: a solved question, a used button.
  void restoreSolved(std::size_t i);
  void restoreUsed(std::size_t k);

 private:
  // Button k begins a way to spell `rest` from free buttons not in `taken`.
  bool spells(std::string_view rest, std::vector<bool>& taken) const;

  std::vector<std::string> segments_;
  std::vector<Question> questions_;
  std::vector<bool> used_;
  std::vector<bool> selected_;
  std::vector<int> selection_;
};
