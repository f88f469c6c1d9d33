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
#include "game/puzzles/four_pictures/FourPicturesValidation.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Square4.h"

std::array<std::shared_ptr<const engine::Texture>, 4> Manger4::myTexture;
web_item4 Manger4::w;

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
  if (cell.background) cell.background->color = color;
}

void paint(Btn4& btn, Color color) {
  if (btn.background) btn.background->color = color;
}

void show(Square4Cell& cell, int code) {
  if (cell.text) cell.text->text = code == -1 ? std::string() : Chars::letter(code);
}

bool isEmpty(const Square4Cell& cell) {
  return cell.num_char == -1;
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
    built_ = true;
  }
  puzzle::giveFrameCanvasTheCamera(world());
  if (Manger_base::instance) openedStep_ = Manger_base::instance->now_step;
  if (!built_) return;
  restoreStepData();
  // Every cell saved as fixed but the level not ended (left while the answer was celebrated): end it now,
  // or nothing would be left to press.
  if (!anyUnfixed()) checkWon();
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
  if (!built_ || solved_) return;

  if (btn.id_square_link == -1) {
    auto empty = std::find_if(squares.begin(), squares.end(),
                              [](const engine::Ref<Square4Cell>& s) { return s && isEmpty(*s); });
    if (empty == squares.end()) return;
    Square4Cell& cell = **empty;
    show(cell, btn.num_char);
    cell.num_char = btn.num_char;
    cell.id_btn_link = btn.id;
    btn.id_square_link = static_cast<int>(empty - squares.begin());
    paint(btn, frameColor(&Manger_base::select2));
    checkWon();
    return;
  }

  const int index = btn.id_square_link;
  Square4Cell* cell = index >= 0 && static_cast<size_t>(index) < squares.size()
                          ? squares[static_cast<size_t>(index)].get()
                          : nullptr;
  // A letter that became part of a fixed cell stays there.
  if (cell && cell->isCharShown) return;
  if (cell) {
    show(*cell, -1);
    cell->num_char = -1;
    cell->id_btn_link = -1;
  }
  freeButton(btn);
  blackenUnfixed();
}

void Manger4::click_square(Square4Cell& square) {
  if (square.isCharShown || solved_) return;
  if (Btn4* btn = buttonAt(square.id_btn_link)) freeButton(*btn);
  paint(square, frameColor(&Manger_base::black));
  square.num_char = -1;
  show(square, -1);
  square.id_btn_link = -1;
  blackenUnfixed();
}

void Manger4::checkWon() {
  if (std::any_of(squares.begin(), squares.end(),
                  [](const engine::Ref<Square4Cell>& s) { return !s || s->id_btn_link == -1; }))
    return;
  if (!checkSquaresChars()) {
    paintUnfixed(frameColor(&Manger_base::red));
    withSounds([](SoundsManger& s) { s.run_false_effect(); });
    playRowClip("shake");
    return;
  }
  if (solved_) return;
  solved_ = true;
  for (const auto& ref : squares)
    if (ref && !ref->isCharShown) {
      paint(*ref, frameColor(&Manger_base::green));
      ref->isCharShown = true;
    }
  if (parent_btns) parent_btns->setActive(false);
  withSounds([](SoundsManger& s) { s.run_true_effect(); });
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
  if (Manger_base::instance) Manger_base::instance->won();
}

bool Manger4::checkSquaresChars() const {
  if (squares.size() != w.ans.size()) return false;
  for (size_t i = 0; i < squares.size(); ++i)
    if (!squares[i] || squares[i]->num_char != w.ans[i]) return false;
  return true;
}

// --- Hints

void Manger4::showChar() {
  if (!built_) return;
  // A cell that already holds its right letter is passed over: paying for a letter the player has placed
  // would show nothing new. Until the answer is found some cell is empty or wrong, so one is always found.
  size_t i = 0;
  while (i < squares.size() && (!squares[i] || squares[i]->isCharShown || squares[i]->num_char == w.ans[i]))
    ++i;
  if (i == squares.size()) return;
  Square4Cell& cell = *squares[i];
  // The button whose letter was there is free again, and the revealed letter uses up no button.
  if (cell.id_btn_link != -1) cell.click(false);
  fixCell(cell, w.ans[i]);
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  checkWon();
}

// Nothing is charged when there is no letter left to reveal (the answer is already found).
void Manger4::useCoins() {
  if (built_ && !solved_ && anyUnfixed()) puzzle::payForHint(hintPrice);
}

void Manger4::useVideo() {
  if (built_ && !solved_ && anyUnfixed()) puzzle::offerVideoHint();
}

// --- Saved cells

void Manger4::onDisable() {
  saveStepData();
}

void Manger4::saveStepData() {
  // The cells belong to the step the board was opened for, even if another step is being opened already.
  if (!Manger_base::instance || Manger_base::instance->now_step != openedStep_) return;
  puzzle::saveStepFlags(world(), kSquarePrefix, squares.size(), [this](size_t i) {
    const Square4Cell* cell = squares[i].get();
    return cell && cell->isCharShown;
  });
}

void Manger4::restoreStepData() {
  puzzle::restoreStepFlags(world(), kSquarePrefix, squares.size(), [this](size_t i) {
    if (Square4Cell* cell = squares[i].get()) fixCell(*cell, w.ans[i]);
  });
}

// --- Helpers

void Manger4::fixCell(Square4Cell& cell, int code) {
  cell.isCharShown = true;
  paint(cell, frameColor(&Manger_base::green));
  show(cell, code);
  cell.num_char = code;
  cell.id_btn_link = -2;
}

void Manger4::blackenUnfixed() {
  paintUnfixed(frameColor(&Manger_base::black));
}

void Manger4::paintUnfixed(const Color& color) {
  for (const auto& ref : squares)
    if (ref && !ref->isCharShown) paint(*ref, color);
}

void Manger4::freeButton(Btn4& btn) {
  paint(btn, Color::white());
  btn.id_square_link = -1;
}

Btn4* Manger4::buttonAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= btns.size()) return nullptr;
  return btns[static_cast<size_t>(index)].get();
}

bool Manger4::anyUnfixed() const {
  return std::any_of(squares.begin(), squares.end(),
                     [](const engine::Ref<Square4Cell>& s) { return s && !s->isCharShown; });
}

void Manger4::playRowClip(const char* name) {
  if (!parent_squares) return;
  if (auto* animation = parent_squares->getComponent<engine::Animation>();
      animation && animation->hasClip(name))
    animation->play(name);
}
