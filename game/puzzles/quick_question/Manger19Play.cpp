// The quick question's play: placing and taking back letters (single word), selecting and matching
// words (phrase), the win check and the hints.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/quick_question/SpaceRamadan.h"
#include "game/puzzles/quick_question/Square19.h"

using engine::Color;
using puzzle::withSounds;

namespace {

void paint(const engine::Ref<engine::Image>& background, Color color) {
  if (background) background->color = color;
}

std::string letterOf(const Btn19& btn) {
  return btn.text ? btn.text->text : std::string();
}

void setLabel(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

void Manger19::pop(engine::GameObject& object) {
  if (auto* animation = object.getComponent<engine::Animation>(); animation && animation->hasClip("pop"))
    animation->play("pop");
}

// --- Letter buttons

void Manger19::clickBtn(Btn19& btn) {
  // After a win, taps are dropped before any sound or change, so the finished board stays as it
  // was.
  if (won_) return;
  withSounds([](SoundsManger& s) { s.clickSquare(); });
  if (MODE == 0) {
    // Tap order is the spelling order: printSelectBtns joins the letters in this sequence and
    // checkAns compares the result as it stands.
    selected_btns.emplace_back(&btn);
    printSelectBtns();
    return;
  }
  // A link other than -1 means this letter already sits in a square, so a second tap takes it back
  // instead of placing it twice.
  if (btn.id_square_link != -1) {
    takeBack(btn);
    return;
  }
  for (size_t k = 0; k < squares.size(); ++k) {
    Square19* square = squares[k].get();
    // The first square with an empty label takes the letter. Squares revealed by a hint already
    // have text and are passed over: with square 0 revealed and square 1 empty, the letter goes to
    // square 1. When no square is empty the loop ends and nothing changes.
    if (!square || !square->text || !square->text->text.empty()) continue;
    square->text->text = letterOf(btn);
    // The link is kept on both sides, the button in the square and the square's index in the
    // button, so that either one can undo the placement. takeBack clears both together.
    square->btn_link = &btn;
    square->num_char = btn.num_char;
    btn.id_square_link = static_cast<int>(k);
    paint(btn.background, placedColor);
    pop(square->gameObject());
    checkWon();
    return;
  }
}

// Undoes a placement on both sides. The index is checked first, so a button that is in no square
// merely gets its link and colour reset.
void Manger19::takeBack(Btn19& btn) {
  const int k = btn.id_square_link;
  if (k >= 0 && static_cast<size_t>(k) < squares.size())
    if (Square19* square = squares[static_cast<size_t>(k)].get()) {
      setLabel(square->text, {});
      square->btn_link = nullptr;
      square->num_char = -1;
    }
  btn.id_square_link = -1;
  paint(btn.background, Color::white());
  paintEmptySquares();
}

// Repaints every square no hint has revealed, including those holding a placed letter; revealed
// squares keep their own colour.
void Manger19::paintEmptySquares() {
  for (const auto& ref : squares)
    if (Square19* square = ref.get(); square && !square->isCharShown)
      paint(square->background, emptySquareColor);
}

void Manger19::unClickBtn(Btn19& btn) {
  if (won_) return;
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  // Removes the button wherever it stands in the selection; the remaining letters keep their order
  // and are matched again as a new, shorter word.
  std::erase_if(selected_btns, [&btn](const engine::Ref<Btn19>& ref) { return ref.get() == &btn; });
  printSelectBtns();
}

// --- The selection (phrase)

void Manger19::printSelectBtns() {
  std::string s;
  for (const auto& ref : selected_btns)
    if (ref) s += letterOf(*ref);
  engine::GameObject* shown = select_text_ar ? select_text_ar->gameObject().parent() : nullptr;
  // Taken before checkAns runs, because a match there empties the selection.
  const bool any = !selected_btns.empty();
  if (btn_remove) btn_remove->setActive(any);
  if (any && select_text_ar) select_text_ar->setText(s);
  if (shown) shown->setActive(any);
  // Has to stay last: on a match checkAns hides the label's parent and the remove button, which
  // the lines above have just shown.
  checkAns(s);
}

void Manger19::checkAns(const std::string& ans) {
  engine::log::info(ans);
  // An empty selection is no word, whatever the record holds.
  if (ans.empty()) return;
  int found = -1;
  for (size_t i = 0; i < web.ans.size() && found < 0; ++i) {
    const WordRamadan& word = web.ans[i];
    // Only words to be found count, and each index once. If words 1 and 3 have the same text, the
    // first match yields 1 and the next one 3, since 1 is then in SolvedAns.
    if (word.isOpen == 1 && word.str == ans &&
        std::find(SolvedAns.begin(), SolvedAns.end(), static_cast<int>(i)) == SolvedAns.end())
      found = static_cast<int>(i);
  }
  if (found < 0) return;
  SolvedAns.push_back(found);
  engine::log::info(std::to_string(found));
  revealWord(found);
  if (select_text_ar) {
    select_text_ar->setText("");
    if (engine::GameObject* parent = select_text_ar->gameObject().parent()) parent->setActive(false);
  }
  // The letters of a found word leave play: press, background and label are switched off while the
  // button's object itself stays active. This must come before the selection is cleared, as it
  // reads the buttons from it.
  for (const auto& ref : selected_btns) {
    Btn19* btn = ref.get();
    if (!btn) continue;
    if (auto* button = btn->gameObject().getComponent<engine::Button>()) button->setEnabled(false);
    if (btn->background) btn->background->setEnabled(false);
    if (btn->text) btn->text->gameObject().setActive(false);
  }
  selected_btns.clear();
  withSounds([](SoundsManger& s) { s.run_true_effect(); });
  checkWon();
  if (btn_remove) btn_remove->setActive(false);
}

void Manger19::revealWord(int index) {
  // The index counts words in web.ans and is used directly as a child index, so AnsPanel must hold
  // one child per word, printed words included, in the same order.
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
  for (const auto& ref : selected_btns)
    if (Btn19* btn = ref.get()) {
      // The button keeps its own selected flag, so emptying the list alone would leave it marked
      // as selected.
      btn->isBtnClicked = false;
      paint(btn->background, Color::white());
    }
  selected_btns.clear();
  if (select_text_ar) {
    select_text_ar->setText("");
    if (engine::GameObject* parent = select_text_ar->gameObject().parent()) parent->setActive(false);
  }
  withSounds([](SoundsManger& s) { s.clickSquare(); });
}

// --- Squares (single word)

void Manger19::click_square(Square19& square) {
  // A revealed letter is final, and so is a won board.
  if (won_ || square.isCharShown) return;
  if (square.text && !square.text->text.empty()) {
    // The tap is passed on to the linked button, so taking a letter back starts from the button
    // whichever of the two was tapped.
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
  if (MODE == 1) {
    // Empty squares add nothing, so a gap shortens the spelling: with three of four letters placed
    // it cannot equal a four-letter answer.
    std::string spelled;
    for (const auto& ref : squares)
      if (ref && ref->text) spelled += ref->text->text;
    if (web.ans.empty() || spelled != web.ans.front().str) return;
    // Before the frame's won, which may open another scene: no tap may reach this board again.
    won_ = true;
    if (Manger_base::instance) Manger_base::instance->won();
    return;
  }
  // Comparing counts is enough because checkAns and help both skip indices already in SolvedAns.
  // With SpaceCount 3 and SolvedAns {2, 0} play goes on; the third word wins.
  if (SpaceCount != static_cast<int>(SolvedAns.size())) return;
  won_ = true;
  if (Manger_base::instance) Manger_base::instance->won();
  engine::log::info("won");
}

// --- Hints

bool Manger19::hasHintToGive() const {
  // These tests mirror the ones in help. Keep the two in step, or a player could pay for a hint
  // that reveals nothing.
  if (won_) return false;
  if (MODE != 0)
    return std::any_of(squares.begin(), squares.end(),
                       [](const engine::Ref<Square19>& s) { return s && !s->isCharShown; });
  for (size_t i = 0; i < web.ans.size(); ++i)
    if (web.ans[i].isOpen == 1 &&
        std::find(SolvedAns.begin(), SolvedAns.end(), static_cast<int>(i)) == SolvedAns.end())
      return true;
  return false;
}

void Manger19::help() {
  // A video's reward may arrive after the level was won: it finds nothing left to reveal.
  if (won_) return;
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  if (MODE != 0) {
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // block.
    const std::string& word = web.ans.empty() ? std::string() : web.ans.front().str;
    const std::vector<std::string> letters = lettersOf(word);
    for (size_t k = 0; k < squares.size(); ++k) {
      Square19* square = squares[k].get();
      if (!square || square->isCharShown) continue;
      // A letter the player placed here goes back to the pool first. Done after the reveal,
      // takeBack would wipe the new label. With square 0 revealed and a wrong letter in square 1,
      // the hint frees that letter and writes letters[1].
      if (Btn19* btn = square->btn_link.get()) takeBack(*btn);
      square->isCharShown = true;
      paint(square->background, puzzle::frameColor(&Manger_base::green));
      setLabel(square->text, k < letters.size() ? letters[k] : std::string());
      pop(square->gameObject());
      checkWon();
      return;
    }
    return;
  }
  for (size_t i = 0; i < web.ans.size(); ++i) {
    if (web.ans[i].isOpen != 1 ||
        std::find(SolvedAns.begin(), SolvedAns.end(), static_cast<int>(i)) != SolvedAns.end())
      continue;
    // Recorded before checkWon, which counts this list; revealing the last missing word therefore
    // wins the level.
    SolvedAns.push_back(static_cast<int>(i));
    revealWord(static_cast<int>(i));
    checkWon();
    return;
  }
}

// Only asks for the payment. The reveal is done by help, which the puzzle kind's hint callbacks
// call.
void Manger19::useCoins() {
  if (hasHintToGive()) puzzle::payForHint(hintPrice);
}

void Manger19::useVideo() {
  if (hasHintToGive()) puzzle::offerVideoHint();
}
