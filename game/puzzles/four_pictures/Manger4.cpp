#include "game/puzzles/four_pictures/Manger4.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/puzzles/four_pictures/Square4.h"

namespace {

using engine::Color;
using puzzle::frameColor;
using puzzle::withSounds;

// The tutorial overlay's type for the four pictures.
constexpr int kTutorialType = 4;
constexpr const char* kSquarePrefix = "square";
// Between two cells' hops in the celebration.
constexpr double kHopGap = 0.08;

void paint(Square4Cell& cell, Color color) {
  if (cell.background) puzzle::paintState(*cell.background, color);
}

void paint(Btn4& btn, Color color) {
  if (btn.background) puzzle::paintState(*btn.background, color);
}

void show(Square4Cell& cell, int code) {
  if (cell.text) cell.text->text = code == -1 ? std::string() : Chars::letter(code);
}

}  // namespace

float Manger4::squareSize(int n) {
  if (n <= 1) return 50;
  if (n <= 4) return 70;
  switch (n) {
    case 5:
      return 60;
    case 6:
      return 55;
    case 7:
      return 50;
    case 8:
      return 45;
    case 9:
      return 40;
    case 10:
      return 35;
    default:
      return 30;
  }
}

// --- Building

void Manger4::awake() {
  for (auto* frame : {&panel_img1, &panel_img2, &panel_img3, &panel_img4})
    if (*frame) (*frame)->color = frameColor(&Manger_base::ColorA);
  if (help_panel) help_panel->color = frameColor(&Manger_base::help_panel);
}

void Manger4::start() {
  for (size_t p = 0; p < imgs.size(); ++p)
    if (imgs[p]) imgs[p]->texture = myTexture[p];
  // A record the launcher did not check could index past the buttons or show letters that do not exist.
  if (const std::string fault = levelFault(w); !fault.empty()) {
    engine::log::error("Manger4: the level cannot be built: " + fault);
  } else if (!parent_squares) {
    engine::log::error("Manger4: the scene has no parent_squares to build the answer in");
  } else if (buildSquares()) {
    labelButtons();
    board_ = FourPicturesBoard(w.ans, w.btns);
    built_ = true;
  }
  puzzle::giveFrameCanvasTheCamera(world());
  if (Manger_base::instance) openedStep_ = Manger_base::instance->now_step;
  if (!built_) return;
  restoreStepData();
  // Every cell saved as fixed but the level not ended (a win the store could not keep): end it now, or
  // nothing would be left to press.
  if (!board_.anyUnfixed()) checkWon();
  puzzle::learnEvent(world(), kTutorialType);
}

bool Manger4::buildSquares() {
  const int n = static_cast<int>(w.ans.size());
  const float size = squareSize(n);
  squares.assign(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* object = world().instantiate(Square4, parent_squares.get());
    Square4Cell* cell = object ? object->getComponent<Square4Cell>() : nullptr;
    if (!cell) {
      engine::log::error("Manger4: the template '" + Square4 + "' carries no Square4");
      return false;
    }
    object->setName(std::to_string(i));
    object->rect().sizeDelta = {size, size};
    // The cell finds the controller when it starts, a frame from now; until then it knows it already.
    cell->manger = this;
    squares[static_cast<size_t>(i)] = cell;
  }
  return true;
}

void Manger4::labelButtons() {
  for (size_t j = 0; j < btns.size(); ++j) {
    Btn4* btn = btns[j].get();
    if (!btn) continue;
    // A button with no letter of the level would enter a letter nobody sees: it is not shown.
    if (j >= w.btns.size()) {
      btn->gameObject().setActive(false);
      continue;
    }
    btn->id = static_cast<int>(j);
    btn->num_char = w.btns[j];
    btn->manger = this;
    if (btn->text) btn->text->text = Chars::letter(btn->num_char);
  }
}

// --- Play

void Manger4::click(Btn4& btn) {
  puzzle::learnEvent(world(), kTutorialType);
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  if (!built_ || solved_ || btn.id < 0 || static_cast<size_t>(btn.id) >= board_.buttonCount()) return;
  const auto j = static_cast<size_t>(btn.id);

  if (board_.cellOf(j) == -1) {
    const int i = board_.place(j);
    if (i == -1) return;
    showCell(static_cast<size_t>(i));
    showButton(j);
    checkWon();
    return;
  }
  // A letter that became part of a fixed cell stays there.
  if (board_.takeBack(static_cast<size_t>(board_.cellOf(j))) == -1) return;
  showAll();
  blackenUnfixed();
}

void Manger4::click_square(Square4Cell& square) {
  if (solved_) return;
  const auto at = std::find_if(squares.begin(), squares.end(),
                               [&square](const engine::Ref<Square4Cell>& s) { return s.get() == &square; });
  if (at == squares.end()) return;
  const auto i = static_cast<size_t>(at - squares.begin());
  if (board_.cell(i).fixed) return;
  board_.takeBack(i);
  paint(square, frameColor(&Manger_base::black));
  showAll();
  blackenUnfixed();
}

void Manger4::checkWon() {
  if (!board_.full()) return;
  if (!board_.right()) {
    paintUnfixed(frameColor(&Manger_base::red));
    withSounds([](SoundsManger& s) { s.run_false_effect(); });
    playRowClip("shake");
    return;
  }
  if (solved_) return;
  solved_ = true;
  for (const auto& ref : squares)
    if (ref && !ref->isCharShown) paint(*ref, frameColor(&Manger_base::green));
  board_.fixAll();
  showAll();
  if (parent_btns) parent_btns->setActive(false);
  withSounds([](SoundsManger& s) { s.run_true_effect(); });
  // The win counts now: a player who leaves during the celebration keeps its frontier and its coins.
  if (Manger_base::instance) Manger_base::instance->keepWin();
  startRoutine(celebrate());
}

engine::Routine Manger4::celebrate() {
  if (cheer_effect) cheer_effect->play();
  // The cells hop one after the other, from the first letter on.
  double waited = 0;
  for (const auto& ref : squares) {
    if (!ref) continue;
    if (auto* animation = ref->gameObject().getComponent<engine::Animation>();
        animation && animation->hasClip("hop"))
      animation->play("hop");
    co_await engine::seconds(kHopGap);
    waited += kHopGap;
  }
  if (waited < celebrationSeconds) co_await engine::seconds(celebrationSeconds - waited);
  if (Manger_base::instance) Manger_base::instance->showWin();
}

bool Manger4::checkSquaresChars() const {
  return board_.right();
}

// --- Hints

void Manger4::showChar() {
  if (!built_) return;
  // A cell that already holds its right letter is passed over: paying for a letter the player has placed
  // would show nothing new. Until the answer is found some cell is empty or wrong, so one is always found.
  const int i = board_.nextToReveal();
  if (i == -1) return;
  // The button whose letter was there is free again, and the revealed letter uses up no button.
  if (board_.cell(static_cast<size_t>(i)).button >= 0) blackenUnfixed();
  board_.reveal(static_cast<size_t>(i));
  if (squares[static_cast<size_t>(i)])
    paint(*squares[static_cast<size_t>(i)], frameColor(&Manger_base::green));
  showAll();
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  checkWon();
}

// Nothing is charged when there is no letter left to reveal (the answer is already found).
void Manger4::useCoins() {
  if (built_ && !solved_ && board_.anyUnfixed()) puzzle::payForHint(hintPrice);
}

void Manger4::useVideo() {
  if (built_ && !solved_ && board_.anyUnfixed()) puzzle::offerVideoHint();
}

// --- Saved cells

void Manger4::onDisable() {
  saveStepData();
}

void Manger4::saveStepData() {
  // The cells belong to the step the board was opened for, even if another step is being opened already.
  if (!Manger_base::instance || Manger_base::instance->now_step != openedStep_) return;
  puzzle::saveStepFlags(world(), kSquarePrefix, board_.cellCount(),
                        [this](size_t i) { return board_.cell(i).fixed; });
}

void Manger4::restoreStepData() {
  puzzle::restoreStepFlags(world(), kSquarePrefix, board_.cellCount(), [this](size_t i) {
    board_.reveal(i);
    if (squares[i]) paint(*squares[i], frameColor(&Manger_base::green));
  });
  showAll();
}

// --- Showing the board

void Manger4::showCell(size_t i) {
  Square4Cell* cell = squares[i].get();
  if (!cell) return;
  const FourPicturesBoard::Cell& data = board_.cell(i);
  cell->num_char = data.letter;
  cell->id_btn_link = data.button;
  cell->isCharShown = data.fixed;
  show(*cell, data.letter);
  if (cell->take_back) cell->take_back->setActive(data.letter != -1 && !data.fixed);
}

void Manger4::showButton(size_t j) {
  Btn4* btn = buttonAt(static_cast<int>(j));
  if (!btn) return;
  btn->id_square_link = board_.cellOf(j);
  paint(*btn, btn->id_square_link != -1 ? frameColor(&Manger_base::select2) : Color::white());
}

void Manger4::showAll() {
  for (size_t i = 0; i < squares.size(); ++i) showCell(i);
  for (size_t j = 0; j < board_.buttonCount(); ++j) showButton(j);
}

void Manger4::blackenUnfixed() {
  paintUnfixed(frameColor(&Manger_base::black));
}

void Manger4::paintUnfixed(const Color& color) {
  for (size_t i = 0; i < squares.size(); ++i)
    if (squares[i] && !board_.cell(i).fixed) paint(*squares[i], color);
}

Btn4* Manger4::buttonAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= btns.size()) return nullptr;
  return btns[static_cast<size_t>(index)].get();
}

void Manger4::playRowClip(const char* name) {
  if (!parent_squares) return;
  if (auto* animation = parent_squares->getComponent<engine::Animation>();
      animation && animation->hasClip(name))
    animation->play(name);
}
