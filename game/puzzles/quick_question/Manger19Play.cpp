// The quick question's play: placing and taking back letters (single word), selecting and matching
// words (phrase), the win check and the hints. Each move goes through the board; the buttons, squares and
// slots then show it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/SpaceRamadan.h"
#include "game/puzzles/quick_question/Square19.h"
#include "game/puzzles/quick_question/WordLetters.h"

using engine::Color;
using puzzle::withSounds;

namespace {

// The picked and placed letters' own colours are a selection too.
void paint(const engine::Ref<engine::Image>& background, Color color) {
  if (!background) return;
  const bool picked = (color.r == Manger19::selectedColor.r && color.g == Manger19::selectedColor.g &&
                       color.b == Manger19::selectedColor.b) ||
                      (color.r == Manger19::placedColor.r && color.g == Manger19::placedColor.g &&
                       color.b == Manger19::placedColor.b);
  puzzle::paintState(*background, color, picked ? puzzle::StateMarkKind::Selected : puzzle::markFor(color));
}

// Zero means no letter and gives an empty string, so an emptied square's label is cleared instead
// of receiving a null character.
std::string textOf(char32_t letter) {
  std::string out;
  if (letter != 0) engine::utf8::append(out, letter);
  return out;
}

}  // namespace

void Manger19::pop(engine::GameObject& object) {
  if (auto* animation = object.getComponent<engine::Animation>(); animation && animation->hasClip("pop"))
    animation->play("pop");
}

// Compares addresses, not letters, because two buttons may carry the same letter. pool_ keeps the
// order of the board's buttons, so the position found is also the index for board_.button(),
// place() and select().
int Manger19::poolIndex(const Btn19& btn) const {
  for (size_t j = 0; j < pool_.size(); ++j)
    if (pool_[j].get() == &btn) return static_cast<int>(j);
  return -1;
}

bool Manger19::isSelected(const Btn19& btn) const {
  const int j = poolIndex(btn);
  return j >= 0 && board_.button(static_cast<size_t>(j)).selected;
}

// --- Showing the board

void Manger19::showButtons() {
  for (size_t j = 0; j < pool_.size(); ++j) {
    Btn19* btn = pool_[j].get();
    if (!btn) continue;
    const QuickQuestionBoard::Button& data = board_.button(j);
    if (btn->text) btn->text->text = textOf(data.letter);
    btn->num_char = data.letter == 0 ? -1 : letterCode(textOf(data.letter));
    btn->id_square_link = data.square;
    btn->isBtnClicked = data.selected;
  }
}

void Manger19::showSquares() {
  // Stops at the shorter of the two lists. A phrase has no squares on the board, so the loop then
  // does nothing.
  for (size_t k = 0; k < squares.size() && k < board_.squareCount(); ++k) {
    Square19* square = squares[k].get();
    if (!square) continue;
    const QuickQuestionBoard::Square& data = board_.square(k);
    setLabel(square->text, textOf(data.letter));
    square->btn_link = data.button >= 0 ? pool_[static_cast<size_t>(data.button)] : engine::Ref<Btn19>();
    // A revealed square keeps the code it had: its taps are ignored either way.
    if (!data.revealed) square->num_char = square->btn_link ? square->btn_link->num_char : -1;
    square->isCharShown = data.revealed;
    // Only a square holding a placed letter shows the mark: a revealed square has button -1, and a
    // won board shows none.
    if (square->take_back) square->take_back->setActive(!won_ && data.button >= 0);
  }
}

// selected_btns and SolvedAns are copies rebuilt whole from the board. Change the board and then
// call this; anything written straight into the copies is lost at the next call.
void Manger19::showSelection() {
  selected_btns.clear();
  for (int j : board_.selection()) selected_btns.push_back(pool_[static_cast<size_t>(j)]);
  SolvedAns = board_.found();
  showButtons();
}

void Manger19::setLabel(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// --- Letter buttons

void Manger19::clickBtn(Btn19& btn) {
  if (won_) return;
  withSounds([](SoundsManger& s) { s.clickSquare(); });
  const int j = poolIndex(btn);
  if (j < 0) return;
  if (MODE == 0) {
    // A phrase tap is tested at once, because printSelectBtns() ends in checkAns().
    // showSelection() must follow select(), since it copies what the board now holds.
    board_.select(static_cast<size_t>(j));
    paint(btn.background, selectedColor);
    showSelection();
    printSelectBtns();
    return;
  }
  // In a single word a tap toggles: a button whose letter already sits in a square gets it back
  // instead of placing it twice.
  if (board_.button(static_cast<size_t>(j)).square != -1) {
    takeBack(btn);
    return;
  }
  // The board picks the first empty square, so a gap is filled before the end: with C, empty, T
  // the next letter lands in square 1. When no square is empty the result is -1 and nothing is
  // redrawn.
  const int k = board_.place(static_cast<size_t>(j));
  if (k < 0) return;
  showSquares();
  showButtons();
  paint(btn.background, placedColor);
  if (Square19* square = squares[static_cast<size_t>(k)].get()) pop(square->gameObject());
  checkWon();
}

void Manger19::takeBack(Btn19& btn) {
  // The board changes first, because both show methods below only redraw what it holds.
  if (const int j = poolIndex(btn); j >= 0) board_.takeBack(static_cast<size_t>(j));
  showSquares();
  showButtons();
  paint(btn.background, Color::white());
  paintEmptySquares();
}

// Resets the background of each square that is not revealed, whether it holds a letter or not.
// Revealed squares are skipped so that they keep the hint's green.
void Manger19::paintEmptySquares() {
  for (size_t k = 0; k < squares.size() && k < board_.squareCount(); ++k)
    if (Square19* square = squares[k].get(); square && !board_.square(k).revealed)
      paint(square->background, emptySquareColor);
}

void Manger19::unClickBtn(Btn19& btn) {
  if (won_) return;
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  // Dropping a letter can complete a word, since printSelectBtns() tests what remains: with CAT to
  // find and C, S, A, T selected, taking out S leaves C, A, T and finds it.
  if (const int j = poolIndex(btn); j >= 0) board_.deselect(static_cast<size_t>(j));
  paint(btn.background, Color::white());
  showSelection();
  printSelectBtns();
}

// --- The selection (phrase)

void Manger19::printSelectBtns() {
  std::string s;
  for (int j : board_.selection()) s += textOf(board_.button(static_cast<size_t>(j)).letter);
  // The label's parent is what gets shown and hidden, so the frame around the text disappears with
  // it when nothing is selected.
  engine::GameObject* shown = select_text_ar ? select_text_ar->gameObject().parent() : nullptr;
  const bool any = !board_.selection().empty();
  if (btn_remove) btn_remove->setActive(any);
  if (any && select_text_ar) select_text_ar->setText(s);
  if (shown) shown->setActive(any);
  // Must stay last: on a match checkAns() hides the label's parent and btn_remove again, and the
  // calls above would otherwise bring them back.
  checkAns(s);
}

void Manger19::checkAns(const std::string& ans) {
  engine::log::info(ans);
  // A copy, not a reference: match() empties the board's selection on success, and the loop below
  // still needs to know which buttons spelled the word.
  const std::vector<int> selected = board_.selection();
  // The board compares its own selection with the words; the text in ans serves the log.
  const int found = board_.match();
  if (found < 0) return;
  engine::log::info(std::to_string(found));
  revealWord(found);
  if (select_text_ar) {
    select_text_ar->setText("");
    if (engine::GameObject* parent = select_text_ar->gameObject().parent()) parent->setActive(false);
  }
  for (int j : selected) {
    Btn19* btn = pool_[static_cast<size_t>(j)].get();
    if (!btn) continue;
    // A used button loses its press, background and label, while its own object stays active.
    if (auto* button = btn->gameObject().getComponent<engine::Button>()) button->setEnabled(false);
    if (btn->background) btn->background->setEnabled(false);
    if (btn->text) btn->text->gameObject().setActive(false);
  }
  showSelection();
  withSounds([](SoundsManger& s) { s.run_true_effect(); });
  checkWon();
  if (btn_remove) btn_remove->setActive(false);
}

void Manger19::revealWord(int index) {
  // The word's index in the board doubles as the child index under AnsPanel, so the row needs one
  // child per word, printed words included, in the record's order.
  if (!AnsPanel || index < 0 || static_cast<size_t>(index) >= AnsPanel->childCount()) return;
  engine::GameObject& slot = AnsPanel->child(static_cast<size_t>(index));
  if (auto* space = slot.getComponent<SpaceRamadan>()) {
    if (space->text) space->text->gameObject().setActive(true);
    if (space->ForStars) space->ForStars->gameObject().setActive(false);
  }
  pop(slot);
}

void Manger19::removeSelect() {
  if (won_) return;
  // Repainting comes before clearSelection(), which empties the list this loop walks.
  for (int j : board_.selection()) paint(pool_[static_cast<size_t>(j)]->background, Color::white());
  board_.clearSelection();
  showSelection();
  if (select_text_ar) {
    select_text_ar->setText("");
    if (engine::GameObject* parent = select_text_ar->gameObject().parent()) parent->setActive(false);
  }
  withSounds([](SoundsManger& s) { s.clickSquare(); });
}

// --- Squares (single word)

void Manger19::click_square(Square19& square) {
  const auto at = std::find_if(squares.begin(), squares.end(),
                               [&square](const engine::Ref<Square19>& s) { return s.get() == &square; });
  if (won_ || at == squares.end()) return;
  const QuickQuestionBoard::Square& data = board_.square(static_cast<size_t>(at - squares.begin()));
  if (data.revealed) return;
  // Revealed squares have already left, so a letter here was placed from a button. It goes back
  // through that button's own click, which keeps one path for taking letters back.
  if (data.letter != 0) {
    if (Btn19* btn = square.btn_link.get()) btn->clickBtn();
    return;
  }
  square.num_char = -1;
  setLabel(square.text, {});
  square.btn_link = nullptr;
  paintEmptySquares();
  withSounds([](SoundsManger& s) { s.clickSquare(); });
}

// --- The end

void Manger19::checkWon() {
  if (won_) return;
  // Only a full board is judged wrong; a partly filled one returns at the next line without any
  // sign to the player.
  if (MODE == 1 && board_.full() && !board_.spelled()) showWrong();
  if (MODE == 1 ? !board_.spelled() : !board_.allFound()) return;
  // Before the frame's won, which may open another scene: no tap may reach this board again.
  won_ = true;
  if (Manger_base::instance) Manger_base::instance->won();
  if (MODE == 0) engine::log::info("won");
  // Drawn again now that won_ is set, which removes the take-back marks from the squares.
  showSquares();
}

void Manger19::showWrong() {
  for (size_t k = 0; k < squares.size() && k < board_.squareCount(); ++k)
    if (Square19* square = squares[k].get(); square && !board_.square(k).revealed)
      paint(square->background, puzzle::frameColor(&Manger_base::red));
  withSounds([](SoundsManger& s) { s.run_false_effect(); });
  if (AnsPanel)
    if (auto* animation = AnsPanel->getComponent<engine::Animation>(); animation && animation->hasClip("shake"))
      animation->play("shake");
  startRoutine(fadeWrong());
}

engine::Routine Manger19::fadeWrong() {
  // What to repaint is decided after the wait, so a square revealed in the meantime keeps its
  // green.
  co_await engine::seconds(wrongSeconds);
  paintEmptySquares();
}

// --- Hints

bool Manger19::hasHintToGive() const {
  return !won_ && board_.hintLeft();
}

void Manger19::help() {
  // A video's reward may arrive after the level was won: it finds nothing left to reveal.
  if (won_) return;
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  if (MODE != 0) {
    // Finds the first unrevealed square, by the same rule as board_.reveal() below. The two must
    // agree, or the wrong square would be painted and popped.
    Square19* square = nullptr;
    for (size_t i = 0; i < squares.size() && i < board_.squareCount(); ++i)
      if (!board_.square(i).revealed) {
        square = squares[i].get();
        break;
      }
    if (!square) return;
    // Its placed letter goes back to its button, which turns white and can be placed again.
    Btn19* placed = square->btn_link.get();
    // The first unrevealed square is taken even if its placed letter is right: for CAT with C, X,
    // T placed, the first hint fixes C and only the second replaces X with A.
    board_.reveal();
    if (placed) {
      paint(placed->background, Color::white());
      paintEmptySquares();
    }
    paint(square->background, puzzle::frameColor(&Manger_base::green));
    showSquares();
    showButtons();
    pop(square->gameObject());
    // A revealed letter can complete the word, or fill the last gap of a board that is still
    // wrong, which then flashes red.
    checkWon();
    return;
  }
  // Finding a word by hint uses up no buttons: its letters stay in the pool and the current
  // selection is kept.
  const int i = board_.revealWord();
  if (i < 0) return;
  showSelection();
  revealWord(i);
  checkWon();
}

void Manger19::useCoins() {
  // Asked before payment, so that no coins are requested when nothing is left to reveal. The
  // reveal itself happens in help().
  if (hasHintToGive()) puzzle::payForHint(hintPrice);
}

void Manger19::useVideo() {
  if (hasHintToGive()) puzzle::offerVideoHint();
}
