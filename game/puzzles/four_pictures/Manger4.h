// Manger4: the four-pictures controller in the scene "Game4". The launcher hands the level over
// (FourPicturesHandOver) before the scene opens, and the scene copies it into w and myTexture; when the scene
// starts the controller shows the four pictures, builds one answer cell per letter and labels the letter
// buttons. A button press puts its letter into the first empty cell (or takes it back); a full answer is
// checked: right, the cells turn green and the level is won at once, its won panel shown after a short
// celebration; wrong, they turn red and the row shakes. The letter hint fixes the next cell, and the frontier
// step keeps its fixed cells when it is left. Which letter is where is data, the board; the cells and buttons
// only show it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Texture.h"
#include "game/puzzles/four_pictures/FourPicturesBoard.h"
#include "game/puzzles/four_pictures/web_item4.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class RawImage;
}  // namespace engine

// What the launcher hands over for a four-pictures step (HandOver): the record and its four pictures.
struct FourPicturesHandOver {
  web_item4 w;
  std::array<std::shared_ptr<const engine::Texture>, 4> myTexture;
};

class Btn4;
class Square4;
// The field `Square4` below (the cell template's name) hides the class inside Manger4.
using Square4Cell = Square4;

class Manger4 : public engine::Component {
 public:
  // The four picture views, in picture order.
  std::array<engine::Ref<engine::RawImage>, 4> imgs;
  // Name of the answer cell template; its object carries a Square4.
  std::string Square4 = "four_pictures/Square4";
  engine::Ref<engine::GameObject> parent_squares;
  engine::Ref<engine::GameObject> parent_btns;
  // The four pictures in picture order; an entry is empty when its picture is missing.
  std::array<std::shared_ptr<const engine::Texture>, 4> myTexture;
  web_item4 w;
  // Entry i: the cell of answer letter i.
  std::vector<engine::Ref<Square4Cell>> squares;
  // Entry j: button j, set by the scene.
  std::vector<engine::Ref<Btn4>> btns = std::vector<engine::Ref<Btn4>>(12);
  engine::Ref<engine::Image> panel_img1, panel_img2, panel_img3, panel_img4;
  engine::Ref<engine::Image> help_panel;

  // Scene extras, any of which may be missing: a wrong answer plays "shake" on parent_squares; the right
  // one plays "hop" on each cell in turn and this burst over the row.
  engine::Ref<engine::ParticleSystem> cheer_effect;

  // The letter hint's price.
  static constexpr int hintPrice = 10;
  // How long the right answer is celebrated before the level is won.
  static constexpr double celebrationSeconds = 1.2;

  // The cell size for an answer of n letters.
  static float squareSize(int n);

  void click(Btn4& btn);
  void click_square(Square4Cell& square);
  // Every cell holds the answer's letter at its position.
  bool checkSquaresChars() const;
  // Fixes the first cell that is neither fixed nor right already with its right letter.
  void showChar();
  void useCoins();
  void useVideo();
  // The fixed cells of the frontier step, as "square<index>" = 1.
  void saveStepData();
  void restoreStepData();

  // The answer was found and the level is being won (the celebration may still be running).
  bool solved() const { return solved_; }
  // The letters placed and fixed; the cells and buttons show it.
  const FourPicturesBoard& board() const { return board_; }

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;

 private:
  bool buildSquares();
  void labelButtons();
  void checkWon();
  engine::Routine celebrate();
  // Cell i's and button j's fields and labels from the board.
  void showCell(std::size_t i);
  void showButton(std::size_t j);
  void showAll();
  void blackenUnfixed();
  void paintUnfixed(const engine::Color& color);
  Btn4* buttonAt(int index) const;
  void playRowClip(const char* name);

  FourPicturesBoard board_;
  bool built_ = false;
  bool solved_ = false;
  int openedStep_ = 0;
};
