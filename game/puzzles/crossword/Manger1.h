// Manger1: the crossword's controller in the scene "Game1". The launcher hands the level over
// (CrosswordHandOver) before the scene opens, and the scene copies it into w and myTexture; when the scene starts the controller builds the grid in
// strips and one letter stand per question, then runs the play: choosing a question by a cell, entering
// its answer from the stand, checking it, the letter and clue hints, and the frontier step's saved cells.
// The letters entered and solved and the stand's use are data, the board; the cells and buttons show it.
// Where the grid pans (grid_scroll, the largest grids on small phones), the chosen question slides into view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/crossword/CrosswordBoard.h"
#include "game/puzzles/crossword/web_item1.h"

namespace engine {
class Animation;
class ArabicText;
class Button;
class GameObject;
class Image;
class RawImage;
class ScrollRect;
struct Sprite;
}  // namespace engine

class Btn1;
class Square1;

// What the launcher hands over for a crossword step (HandOver): the record and one picture per question.
struct CrosswordHandOver {
  web_item1 w;
  std::vector<std::shared_ptr<const engine::Texture>> myTexture = std::vector<std::shared_ptr<const engine::Texture>>(7);
};

class Manger1 : public engine::Component {
 public:
  // Every grid position by cell index, gaps included.
  std::vector<engine::Ref<Square1>> squares;
  // The stand buttons by slot, set by the scene.
  std::vector<engine::Ref<Btn1>> btns = std::vector<engine::Ref<Btn1>>(10);
  web_item1 w;
  // The selected question, an entry of w.qus; none until the first selection.
  Qus1* nowQus = nullptr;
  // Entry q: question q's stand, ten letter codes by slot.
  std::vector<std::vector<int>> StandBtnsNum;
  // The cell the next stand letter goes to; none before the first selection and while the selected
  // answer is fully entered.
  engine::Ref<Square1> nowSquareSelected;
  engine::Ref<engine::ArabicText> txt_hint;
  engine::Ref<engine::RawImage> top_img;
  // Question pictures by question index; an entry may be empty.
  std::vector<std::shared_ptr<const engine::Texture>> myTexture = std::vector<std::shared_ptr<const engine::Texture>>(7);
  engine::Ref<engine::GameObject> panel_squares_base;
  // The window the grid pans in where its cells would be smaller than a thumb; null when the grid fits.
  engine::Ref<engine::ScrollRect> grid_scroll;
  // Template names: a strip, and a cell carrying a Square1.
  std::string pref_panel_squares = "crossword/pref_panel_squares";
  std::string pref_square = "crossword/pref_square";
  engine::Ref<engine::Animation> img_top;
  engine::Ref<engine::Animation> stand_btn;
  engine::Ref<engine::Animation> hint_panel;
  engine::Ref<engine::Animation> help_panel;
  engine::Ref<engine::Image> Top_panel;
  engine::Ref<engine::Image> panel_help;
  engine::Ref<engine::Image> hint_btn_panel;
  // The paid hint keys (dimmed while they have nothing to give) and the line that says why.
  engine::Ref<engine::Button> btn_help_char;
  engine::Ref<engine::Button> btn_help_hint;
  engine::Ref<engine::GameObject> hint_note;
  // Played together on a wrong answer: the grid and its backdrop shake.
  std::vector<engine::Ref<engine::Animation>> wrong_shake;
  engine::Ref<engine::ArabicText> txt_hint_note;

  // The grid's width in units, whatever the number of strips.
  static constexpr int gridWidth = 280;
  // Price of the letter hint; any other amount buys the clue.
  static constexpr int letterHintPrice = 10;

  // Loads question qus_id's stand into the buttons and marks the buttons of its solved cells.
  void setStand(int qus_id);
  // A uniform draw in 0..max-1 that is in none of `random`'s entries; -1 (and a log line) when every
  // such value is taken, where an endless draw would hang the game.
  int getRandom(const std::vector<int>& random, int max);

  void clickSquare(Square1& square);
  void clickBtn(Btn1& btn);
  // The hint the wallet or the rewarded video pays for: 10 reveals a letter, any other amount the clue.
  void help(int amount);
  // The paid hint buttons, each with its price. A hint with nothing to give charges nothing and says why.
  void useCoins(int amount);
  void useVideo();
  // Why a hint cannot be given now; empty when it can. The clue needs a selected, unsolved question whose
  // clue is hidden; a letter needs a cursor cell.
  std::string letterHintRefusal() const;
  std::string clueHintRefusal() const;
  // The free stand button that holds the cursor cell's letter: where the next press should go (the
  // tutorial's hand points at it). None without a cursor cell.
  Btn1* nextLetterBtn() const;
  // nowQus while it is an entry of the level now handed over; none once a new level has replaced it (the
  // launcher hands the next level over a frame before this scene goes).
  const Qus1* selectedQuestion() const;
  // The solved cells of the frontier step, as "square<index>" = 1.
  void saveStepData();
  void restoreStepData();
  const CrosswordBoard& board() const { return board_; }
  // Whether the cell can be seen and pressed: always, unless the grid pans and has it out of its window.
  bool inView(const Square1& cell) const;
  // A panned grid slides to show the cell, unless the player is dragging it (the tutorial's hand points at it).
  void bringIntoView(const Square1& cell);

 protected:
  void awake() override;
  void start() override;

 private:
  // False (and nothing playable) when a template is missing.
  bool buildGrid();
  void buildStands();
  void selectSquare();
  bool checkIfCompletClickedChars();
  bool checkTrue();
  void checkWon();
  void showChar();
  void showHint();
  void learnEvent();
  bool questionSolved() const;
  // Dims the hint keys that have nothing to give.
  void refreshHintKeys();
  void sayWhy(const std::string& why);
  // The cells of a solved answer pop in turn, in reading order.
  engine::Routine popInTurn(std::vector<engine::Ref<Square1>> cells);

  void paint(Square1& cell, engine::Color color, const std::shared_ptr<const engine::Sprite>& sprite);
  void clearCell(Square1& cell);
  // Marks the first stand button offering the cell's letter as used by that cell.
  void markFirstButtonFor(const Square1& cell);
  void solveCell(Square1& cell);
  // A cell's fields and letter, and the stand buttons' fields, from the board.
  void showCell(Square1& cell);
  void showCells();
  void showStand();
  const CrosswordBoard::Slot* slotOf(const Btn1& btn) const;
  Btn1* btnAt(int slot) const;
  Square1* cellAt(int index) const;
  // A letter cell that is solved (a gap or a position off the grid is not).
  bool cellSolved(int index) const;
  // Question qi becomes the one played: its letters on the stand, its picture or clue shown, its first empty
  // cell selected.
  void openQuestion(size_t qi);
  // A panned grid slides to show a question: whole when it fits, else as much of it from its start as fits.
  void revealQuestion(const Qus1& q, double seconds);
  // A panned grid slides the least that shows the cell (the one the next letter goes to).
  void revealCell(int index, double seconds);
  // Places the strips and their cells now rather than at the frame's end, so that their places can be read.
  void settleGrid();
  // The first question after the one played (in list order, wrapping) with a cell left to solve; -1: none.
  int nextOpenQuestion() const;
  static void showObject(const engine::Ref<engine::Animation>& animation, bool visible);
  static void playAnimation(const engine::Ref<engine::Animation>& animation);

  CrosswordBoard board_;
  engine::Random random_;
  bool built_ = false;
  // Whether the selected question's clue is on the card.
  bool clueShown_ = false;
};
