// Manger6: the question-segments controller in the scene "Game6". The launcher hands the level over
// (SegmentsHandOver) before the scene opens, and the scene copies it into web; this puzzle has no picture. When the scene starts the
// controller builds the question rows (in stands of up to three) and the segment buttons, then runs the
// play: segments tapped in order are joined and compared with the unsolved answers after every tap; a
// match writes the answer into its row and takes the used segments off the board. The hint shows half an
// answer, then solves it; the frontier step keeps its solved rows and used segments. The selection, the
// used segments and the solved questions are data, the board; the rows and buttons show it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/puzzles/question_segments/SegmentsBoard.h"
#include "game/puzzles/question_segments/web_item6.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What the launcher hands over for a question-segments step (HandOver): the record.
struct SegmentsHandOver {
  web_item6 web;
};

class Btn6;
class Panel_qus_item;

class Manger6 : public engine::Component {
 public:
  web_item6 web;
  engine::Ref<engine::GameObject> panel_qus_base;
  // Template names: a stand of question rows, a question row carrying a Panel_qus_item, a row of buttons
  // and a segment button carrying a Btn6.
  std::string pref_panel_qus_stand = "question_segments/pref_panel_qus_stand";
  std::string pref_panel_qus = "question_segments/pref_panel_qus";
  engine::Ref<engine::GameObject> panel_btns_base;
  std::string pref_panel_btns = "question_segments/pref_panel_btns";
  std::string pref_btn = "question_segments/pref_btn";
  // The selection, in tapping order.
  std::vector<engine::Ref<Btn6>> selected_btns;
  engine::Ref<engine::Text> select_text;
  engine::Ref<engine::GameObject> btn_remove;
  // Plays "shake" when the selection can no longer build an answer.
  engine::Ref<engine::Animation> select_shake;
  // Entry i: the row of question i.
  std::vector<engine::Ref<Panel_qus_item>> Quss;
  // In creation order: the button at position k carries segment n - 1 - k.
  std::vector<engine::Ref<Btn6>> btns;
  engine::Ref<engine::Image> Top_panel;
  engine::Ref<engine::Image> panel_help;

  // The price of a hint.
  static constexpr int hintPrice = 10;
  // The most question rows one stand holds; the rest go to a second stand.
  static constexpr int rowsPerStand = 3;
  // The keys' height, set by the scene: a thumb's on the real screen, the design's 50 units or more.
  float keyHeight = 50;

  void clickBtn(Btn6& btn);
  void unClickBtn(Btn6& btn);
  // Rebuilds the selection line and tests the joined segments against the answers.
  void printSelectBtns();
  // Solves every unsolved question whose answer is `ans`.
  void checkAns(const std::string& ans);
  // Bound to btn_remove: clears the selection.
  void removeSelect();
  // The hint: half of the first unsolved answer, then that answer solved.
  void showChar();
  void useCoins();
  void useVideo();
  // The solved questions ("qus" + i) and used buttons ("btn" + k) of the frontier step.
  void saveStepData();
  void restoreStepData();

  // The button is in the selection; its segment is gone (used in an answer, or an empty place).
  bool isSelected(const Btn6& btn) const;
  bool isUsed(const Btn6& btn) const;
  const SegmentsBoard& board() const { return board_; }

 protected:
  void awake() override;
  void start() override;

 private:
  bool buildQuestions();
  bool buildButtons();
  void makeBoard();
  // The button's position in btns; -1 for one not there.
  int indexOf(const Btn6& btn) const;
  // selected_btns and the buttons' flags, and the record's question flags, from the board.
  void showSelection();
  void showQuestionFlags();
  void checkWon();
  bool allSolved() const;
  // Writes the answer into row i in black and shows its solved mark.
  void showSolved(std::size_t i, bool animate);

  SegmentsBoard board_;
  bool built_ = false;
};
