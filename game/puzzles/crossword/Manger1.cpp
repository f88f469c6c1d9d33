#include "game/puzzles/crossword/Manger1.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/CrosswordValidation.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/scenes/Widgets.h"

namespace {

using engine::Color;

// Where a ten-letter answer's letters go: letter j to slot kTenLetterSlots[j].
constexpr std::array<int, 10> kTenLetterSlots = {7, 2, 1, 8, 6, 4, 5, 0, 3, 9};
// A panned grid keeps this much of its window clear around the cells it brings into view, so that they do not
// sit against its edge.
constexpr float kViewMargin = 6;
// How long a panned grid takes to slide to what the play moved to.
constexpr double kPanSeconds = 0.25;
// Marks a stand slot not filled yet.
constexpr int kEmptySlot = -2;
// Fillers are drawn below this code, so the last letter of the alphabet is never one.
constexpr int kFillerCodes = 35;
// A picture wider than this at its native size is narrowed to it.
constexpr float kMaxPictureWidth = 400;
// The clue label's box (the scene hangs it so that either stays on the clue card): a caption strip above
// a picture, or the card's middle without one, where a long clue wraps and shrinks to fit.
constexpr engine::Vec2 kCaptionBox{292, 48};
constexpr engine::Vec2 kClueBox{292, 144};

using puzzle::frameColor;
using puzzle::frameSprite;
using puzzle::withSounds;

// The tutorial overlay's type for the crossword.
constexpr int kTutorialType = 1;

void paintButton(Btn1& btn, Color color) {
  if (btn.background) puzzle::paintState(*btn.background, color);
}

}  // namespace

// --- Building

void Manger1::awake() {
  if (Top_panel) Top_panel->color = frameColor(&Manger_base::top_panel);
  if (panel_help) panel_help->color = frameColor(&Manger_base::help_panel);
  if (hint_btn_panel) hint_btn_panel->color = frameColor(&Manger_base::ColorA);
}

void Manger1::start() {
  // A record the launcher did not check could index past the grid or never finish drawing its stand.
  if (const std::string fault = levelFault(w); !fault.empty()) {
    engine::log::error("Manger1: the level cannot be built: " + fault);
  } else if (!panel_squares_base) {
    engine::log::error("Manger1: the scene has no panel_squares_base to build the grid in");
  } else if (buildGrid()) {
    board_ = CrosswordBoard(std::vector<int>(w.chars.begin(), w.chars.begin() + w.hh * w.vv));
    buildStands();
    built_ = true;
  }
  puzzle::giveFrameCanvasTheCamera(world());
  if (!built_) return;
  restoreStepData();
  // Every cell saved as solved but the level not ended (stopped between the save and won): end it now,
  // or no cell would be left to press.
  if (board_.allSolved()) checkWon();
  // A panned grid opens on the first question left to answer, where the tutorial's hand points too.
  if (const int first = nextOpenQuestion(); grid_scroll && first >= 0) {
    settleGrid();
    revealQuestion(w.qus[static_cast<size_t>(first)], 0);
  }
  learnEvent();
  refreshHintKeys();
}

bool Manger1::buildGrid() {
  const int cells = w.hh * w.vv;
  squares.assign(static_cast<size_t>(cells), nullptr);
  // Integer division on purpose: 9 strips give 31-unit cells, not 31.1.
  const float size = static_cast<float>(gridWidth / w.hh);
  for (int i = 0; i < w.hh; ++i) {
    engine::GameObject* strip = world().instantiate(pref_panel_squares, panel_squares_base.get());
    if (!strip) return false;
    strip->rect().sizeDelta.x = size;
    for (int j = 0; j < w.vv; ++j) {
      const int k = i * w.vv + j;
      engine::GameObject* object = world().instantiate(pref_square, strip);
      Square1* cell = object ? object->getComponent<Square1>() : nullptr;
      if (!cell) {
        engine::log::error("Manger1: the template '" + pref_square + "' carries no Square1");
        return false;
      }
      object->rect().sizeDelta = {size, size};
      // The cell finds the controller when it starts, a frame from now; until then it knows it already.
      cell->manger = this;
      if (w.chars[static_cast<size_t>(k)] == -1) {
        // Invisible, but it keeps its place in the strip.
        cell->isHide = true;
        if (cell->background) cell->background->setEnabled(false);
        if (cell->text) cell->text->setEnabled(false);
      } else {
        cell->id = k;
        cell->char_num = w.chars[static_cast<size_t>(k)];
        if (cell->background) puzzle::paintState(*cell->background, frameColor(&Manger_base::black));
      }
      squares[static_cast<size_t>(k)] = cell;
    }
  }
  return true;
}

// Makes ten letter codes per question, in the order of w.qus: the answer's letters at drawn slots
// and fillers in the rest. A three-letter answer drawn to slots 7, 2 and 5 leaves seven slots for
// fillers.
void Manger1::buildStands() {
  StandBtnsNum.clear();
  for (const Qus1& q : w.qus) {
    const int n = static_cast<int>(q.ans.size());
    std::vector<int> slots;
    // Ten letters cannot use the draw below: slot 0 counts as taken until the last letter, so
    // after nine draws from 1..9 nothing would be left for the tenth.
    if (n == 10) {
      slots.assign(kTenLetterSlots.begin(), kTenLetterSlots.end());
    } else {
      // The zeros not drawn yet count as taken, so slot 0 is never drawn and always gets a filler.
      slots.assign(static_cast<size_t>(n), 0);
      for (int j = 0; j < n; ++j) slots[static_cast<size_t>(j)] = getRandom(slots, 10);
    }
    std::vector<int> stand(10, kEmptySlot);
    for (int j = 0; j < n; ++j)
      stand[static_cast<size_t>(slots[static_cast<size_t>(j)])] =
          w.chars[static_cast<size_t>(q.ans[static_cast<size_t>(j)])];
    // The empty mark is negative, so getRandom does not count it as taken. Each filler is written
    // back before the next draw, so no filler repeats a code already on the stand, and ten slots
    // cannot use up 35 codes.
    for (int& slot : stand)
      if (slot == kEmptySlot) slot = getRandom(stand, kFillerCodes);
    StandBtnsNum.push_back(std::move(stand));
  }
}

// Draws again until the value is not in the list. The count test before the loop keeps it from
// running for ever once every value below max is taken; entries outside 0..max-1 do not count, so
// {7, 2, -2} with max 10 blocks two values.
int Manger1::getRandom(const std::vector<int>& random, int max) {
  std::set<int> taken;
  for (int value : random)
    if (value >= 0 && value < max) taken.insert(value);
  if (static_cast<int>(taken.size()) >= max) {
    engine::log::error("Manger1: getRandom has no value below " + std::to_string(max) + " left to draw");
    return -1;
  }
  int b;
  do b = random_.range(0, max);
  while (taken.count(b) != 0);
  return b;
}

void Manger1::setStand(int qus_id) {
  if (qus_id < 0 || static_cast<size_t>(qus_id) >= StandBtnsNum.size()) return;
  board_.loadStand(StandBtnsNum[static_cast<size_t>(qus_id)], nowQus ? nowQus->ans : std::vector<int>{});
  for (const auto& ref : btns) {
    Btn1* btn = ref.get();
    if (!btn || !slotOf(*btn)) continue;
    if (btn->text) btn->text->text = Chars::letter(slotOf(*btn)->letter);
    // Used by a solved cell of the question, or free.
    paintButton(*btn, slotOf(*btn)->cell != -1 ? frameColor(&Manger_base::select2) : Color::white());
  }
  showStand();
}

void Manger1::markFirstButtonFor(const Square1& cell) {
  // The first button with the letter, even if it already gave its letter to another cell (that cell
  // keeps it) or an earlier solved cell marked it.
  board_.markFirstSlotFor(cell.id);
  for (const auto& ref : btns)
    if (Btn1* btn = ref.get(); btn && slotOf(*btn) && slotOf(*btn)->cell == cell.id) {
      paintButton(*btn, frameColor(&Manger_base::select2));
      break;
    }
  showStand();
}

// --- Play

void Manger1::clickSquare(Square1& square) {
  withSounds([](SoundsManger& s) { s.clickSquare(); });
  const CrosswordBoard::Cell* data = board_.cell(square.id);
  if (!built_ || !data || data->solved) return;
  // A solved cell does nothing, so it does not move the tutorial on to typing.
  learnEvent();

  if (data->entered != -1) {
    // Take the letter back.
    const int slot = board_.takeBack(square.id);
    if (Btn1* btn = btnAt(slot)) paintButton(*btn, Color::white());
    clearCell(square);
    selectSquare();
    return;
  }

  // The first question in list order, other than the selected one, that holds the cell: a crossing cell
  // pressed twice switches between its two questions.
  int qi = -1;
  for (size_t i = 0; i < w.qus.size(); ++i) {
    const Qus1& q = w.qus[i];
    if (&q == nowQus) continue;
    if (std::find(q.ans.begin(), q.ans.end(), square.id) != q.ans.end()) {
      qi = static_cast<int>(i);
      break;
    }
  }
  if (qi < 0) return;
  openQuestion(static_cast<size_t>(qi));
}

void Manger1::openQuestion(size_t qi) {
  Qus1& q = w.qus[qi];

  if (stand_btn && !stand_btn->gameObject().activeSelf()) {
    showObject(stand_btn, true);
    showObject(img_top, true);
    showObject(hint_panel, true);
    showObject(help_panel, true);
    playAnimation(hint_panel);
    playAnimation(help_panel);
  }
  playAnimation(stand_btn);
  playAnimation(img_top);

  nowQus = &q;
  setStand(static_cast<int>(qi));

  const std::shared_ptr<const engine::Texture> picture = qi < myTexture.size() ? myTexture[qi] : nullptr;
  if (picture) {
    if (top_img) {
      top_img->setEnabled(true);
      top_img->texture = picture;
      top_img->setNativeSize();
      engine::Vec2& size = top_img->rect().sizeDelta;
      if (size.x > kMaxPictureWidth) size.x = kMaxPictureWidth;
    }
    if (txt_hint) {
      txt_hint->rect().anchoredPosition = {0, 0};
      txt_hint->rect().sizeDelta = kCaptionBox;
      txt_hint->setText(q.isHintOpen ? q.hint : "");
    }
    clueShown_ = q.isHintOpen;
  } else {
    clueShown_ = true;
    if (txt_hint) txt_hint->setText(q.hint);
    if (top_img) top_img->setEnabled(false);
    if (txt_hint) {
      txt_hint->rect().anchoredPosition = {0, -90};
      txt_hint->rect().sizeDelta = kClueBox;
      if (auto* own = txt_hint->gameObject().getComponent<engine::Animation>()) own->play();
    }
  }

  // Letters entered for the previous question go; their buttons were freed by setStand.
  board_.clearEntries();
  showCells();
  revealQuestion(q, kPanSeconds);
  selectSquare();
}

void Manger1::clickBtn(Btn1& btn) {
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  learnEvent();
  if (!nowQus) return;

  const CrosswordBoard::Slot* slot = slotOf(btn);
  if (!slot) return;
  if (slot->cell != -1) {
    Square1* cell = cellAt(slot->cell);
    // A letter that sits in a solved cell stays there.
    if (!board_.release(static_cast<size_t>(btn.id))) return;
    if (cell) clearCell(*cell);
    paintButton(btn, Color::white());
    selectSquare();
    return;
  }

  Square1* cursor = nowSquareSelected.get();
  if (!cursor) return;
  board_.enter(cursor->id, static_cast<size_t>(btn.id));
  paint(*cursor, frameColor(&Manger_base::select2), frameSprite(&Manger_base::d3_square));
  showCell(*cursor);
  paintButton(btn, frameColor(&Manger_base::select2));
  if (btn.background) btn.background->sprite = frameSprite(&Manger_base::d3_square);
  showStand();
  selectSquare();
}

void Manger1::selectSquare() {
  if (!nowQus) return;
  if (checkIfCompletClickedChars()) {
    nowSquareSelected = nullptr;
    if (checkTrue()) {
      std::vector<engine::Ref<Square1>> solved;
      for (int index : nowQus->ans)
        if (Square1* cell = cellAt(index)) {
          if (!cellSolved(index)) solveCell(*cell);
          solved.emplace_back(cell);
        }
      startRoutine(popInTurn(std::move(solved)));
      checkWon();
      withSounds([](SoundsManger& s) { s.run_true_effect(); });
      // The play goes on at the next question left, rather than at an empty box.
      if (const int next = nextOpenQuestion(); next >= 0) {
        openQuestion(static_cast<size_t>(next));
        return;
      }
      showObject(stand_btn, false);
      showObject(img_top, false);
    } else {
      for (int index : nowQus->ans)
        if (Square1* cell = cellAt(index); cell && !cellSolved(index))
          paint(*cell, frameColor(&Manger_base::red), frameSprite(&Manger_base::d3_square));
      withSounds([](SoundsManger& s) { s.run_false_effect(); });
      for (const auto& shake : wrong_shake)
        if (shake && shake->gameObject().activeInHierarchy()) shake->play("shake");
    }
    refreshHintKeys();
    return;
  }

  // Gaps included: they stay invisible.
  for (size_t k = 0; k < squares.size(); ++k)
    if (Square1* cell = squares[k].get(); cell && !cellSolved(static_cast<int>(k)))
      paint(*cell, frameColor(&Manger_base::black), frameSprite(&Manger_base::simple_square));
  const int cursor = board_.firstEmpty(nowQus->ans);
  nowSquareSelected = cellAt(cursor);
  revealCell(cursor, kPanSeconds);
  for (int index : nowQus->ans) {
    Square1* cell = cellAt(index);
    if (!cell || cellSolved(index)) continue;
    if (index == cursor) {
      paint(*cell, frameColor(&Manger_base::select1), frameSprite(&Manger_base::d3_square));
    } else {
      paint(*cell, frameColor(&Manger_base::select2), frameSprite(&Manger_base::d3_square));
    }
  }
  refreshHintKeys();
}

bool Manger1::checkIfCompletClickedChars() {
  return nowQus && board_.complete(nowQus->ans);
}

bool Manger1::checkTrue() {
  return nowQus && board_.right(nowQus->ans);
}

int Manger1::nextOpenQuestion() const {
  const size_t count = w.qus.size();
  const size_t from = nowQus ? static_cast<size_t>(nowQus - w.qus.data()) + 1 : 0;
  for (size_t step = 0; step < count; ++step) {
    const Qus1& q = w.qus[(from + step) % count];
    if (std::any_of(q.ans.begin(), q.ans.end(), [this](int index) { return !cellSolved(index); }))
      return static_cast<int>((from + step) % count);
  }
  return -1;
}

void Manger1::checkWon() {
  saveStepData();
  for (size_t i = 0; i < board_.cellCount(); ++i) {
    const CrosswordBoard::Cell* cell = board_.cell(static_cast<int>(i));
    if (!cell) continue;
    if (!cell->solved) return;
    engine::log::info(std::to_string(i));
  }
  engine::log::info("won !!");
  if (Manger_base::instance) Manger_base::instance->won();
}

// The list is taken by value because the routine outlives the caller's local vector, and each Ref
// is tested on its turn since a cell may be gone by then. Pops start 0.07 s apart, the fourth at
// about 0.21 s.
engine::Routine Manger1::popInTurn(std::vector<engine::Ref<Square1>> cells) {
  for (const engine::Ref<Square1>& cell : cells) {
    if (cell)
      if (auto* pop = cell->gameObject().getComponent<engine::Animation>(); pop && pop->hasClip("pop"))
        pop->play("pop");
    co_await engine::seconds(0.07);
  }
}

// --- Hints

void Manger1::showChar() {
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  Square1* cell = nowSquareSelected.get();
  if (!cell) return;
  // The cell is solved and not merely filled, so its stand button cannot take the letter back.
  // selectSquare then moves the cursor on, or judges the answer if this was its last empty cell.
  solveCell(*cell);
  markFirstButtonFor(*cell);
  selectSquare();
}

void Manger1::showHint() {
  if (!nowQus) return;
  withSounds([](SoundsManger& s) { s.collect_help_hint(); });
  if (txt_hint) txt_hint->setText(nowQus->hint);
  nowQus->isHintOpen = true;
  // Set before the refresh, which asks clueHintRefusal and dims the clue key because of this flag.
  clueShown_ = true;
  refreshHintKeys();
}

// The amount alone tells the hints apart, and anything but letterHintPrice opens the clue, so the
// clue's price has to differ from the letter's.
void Manger1::help(int amount) {
  if (amount == letterHintPrice)
    showChar();
  else
    showHint();
}

// The refusal is asked before paying, so a hint with nothing to show costs no coins. The hint
// itself is given later, when help is called with the same amount.
void Manger1::useCoins(int amount) {
  const std::string why = amount == letterHintPrice ? letterHintRefusal() : clueHintRefusal();
  if (!why.empty()) return sayWhy(why);
  puzzle::payForHint(amount);
}

void Manger1::useVideo() {
  // The video gives a letter.
  if (const std::string why = letterHintRefusal(); !why.empty()) return sayWhy(why);
  puzzle::offerVideoHint();
}

// An empty result means the hint can be given; otherwise it is the text shown to the player. The
// order matters: a solved question has no cursor either, and testing that first would tell the
// player to clear a letter.
std::string Manger1::letterHintRefusal() const {
  if (!nowQus) return "اختر سؤالاً أولاً بالضغط على مربع";
  if (questionSolved()) return "حللت هذا السؤال، اختر سؤالاً آخر";
  if (!nowSquareSelected) return "لا مربع فارغ: امسح حرفاً أولاً";
  return {};
}

// clueShown_ is also true for a question without a picture, whose clue is on the card from the
// start, so the hint is refused there too.
std::string Manger1::clueHintRefusal() const {
  if (!nowQus) return "اختر سؤالاً أولاً بالضغط على مربع";
  if (questionSolved()) return "حللت هذا السؤال، اختر سؤالاً آخر";
  if (clueShown_) return "الدليل ظاهر على البطاقة";
  return {};
}

Btn1* Manger1::nextLetterBtn() const {
  const Square1* cursor = nowSquareSelected.get();
  const CrosswordBoard::Cell* cell = cursor ? board_.cell(cursor->id) : nullptr;
  if (!cell) return nullptr;
  for (const auto& ref : btns) {
    Btn1* btn = ref.get();
    const CrosswordBoard::Slot* slot = btn ? slotOf(*btn) : nullptr;
    if (slot && slot->cell == -1 && slot->letter == cell->letter) return btn;
  }
  return nullptr;
}

// Compares addresses without following nowQus, so a pointer that is not an element of w.qus gives
// null.
const Qus1* Manger1::selectedQuestion() const {
  for (const Qus1& q : w.qus)
    if (&q == nowQus) return nowQus;
  return nullptr;
}

bool Manger1::questionSolved() const {
  return nowQus && board_.solved(nowQus->ans);
}

namespace {
// Changes only the key's look and does not disable it, so a press still arrives and the reason for
// the refusal can be shown.
void dimKey(engine::Button* key, bool offered) {
  if (!key) return;
  auto* group = key->gameObject().getComponent<engine::CanvasGroup>();
  if (!group) group = &key->gameObject().addComponent<engine::CanvasGroup>();
  group->alpha = offered ? 1.0f : 0.4f;
}
}  // namespace

void Manger1::refreshHintKeys() {
  dimKey(btn_help_char.get(), letterHintRefusal().empty());
  dimKey(btn_help_hint.get(), clueHintRefusal().empty());
}

void Manger1::sayWhy(const std::string& why) {
  if (txt_hint_note) txt_hint_note->setText(why);
  if (!hint_note) return;
  // Shown again, it waits its whole time again.
  hint_note->setActive(false);
  hint_note->setActive(true);
}

// --- Saved cells

namespace {
// Part of the stored keys: cell 19 is saved as "square19", so another prefix would no longer find
// saved progress.
constexpr const char* kSquarePrefix = "square";
}

void Manger1::saveStepData() {
  puzzle::saveStepFlags(world(), kSquarePrefix, board_.cellCount(), [this](size_t i) {
    const CrosswordBoard::Cell* cell = board_.cell(static_cast<int>(i));
    return cell && cell->solved;
  });
}

void Manger1::restoreStepData() {
  puzzle::restoreStepFlags(world(), kSquarePrefix, board_.cellCount(), [this](size_t i) {
    // A gap has no letter to show; a stray key for it is ignored.
    if (Square1* cell = squares[i].get(); cell && board_.cell(static_cast<int>(i))) solveCell(*cell);
  });
}

// --- The panned grid

namespace {
engine::Rect unionOf(const engine::Rect& a, const engine::Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}
}  // namespace

bool Manger1::inView(const Square1& cell) const {
  return !grid_scroll || grid_scroll->shows(cell.gameObject().worldRect());
}

void Manger1::bringIntoView(const Square1& cell) {
  // Never from under the player's finger: once the drag ends.
  if (grid_scroll && !grid_scroll->dragging() && !grid_scroll->revealing() && !inView(cell))
    grid_scroll->reveal(cell.gameObject().worldRect(), kViewMargin, kPanSeconds);
}

void Manger1::revealQuestion(const Qus1& q, double seconds) {
  if (!grid_scroll) return;
  const engine::Rect window = grid_scroll->gameObject().worldRect();
  const auto fits = [&](const engine::Rect& r) {
    return r.w <= window.w - 2 * kViewMargin + 0.01f && r.h <= window.h - 2 * kViewMargin + 0.01f;
  };
  // The answer's cells in reading order, for as long as they fit together.
  std::optional<engine::Rect> shown;
  for (int index : q.ans) {
    const Square1* cell = cellAt(index);
    if (!cell) continue;
    const engine::Rect r = cell->gameObject().worldRect();
    const engine::Rect grown = shown ? unionOf(*shown, r) : r;
    if (shown && !fits(grown)) break;
    shown = grown;
  }
  if (shown) grid_scroll->reveal(*shown, kViewMargin, seconds);
}

void Manger1::revealCell(int index, double seconds) {
  if (const Square1* cell = cellAt(index); cell && grid_scroll)
    grid_scroll->reveal(cell->gameObject().worldRect(), kViewMargin, seconds);
}

void Manger1::settleGrid() {
  if (!panel_squares_base) return;
  if (auto* strips = panel_squares_base->getComponent<engine::HorizontalLayoutGroup>()) strips->applyLayout();
  for (size_t i = 0; i < panel_squares_base->childCount(); ++i)
    if (auto* cells = panel_squares_base->child(i).getComponent<engine::VerticalLayoutGroup>()) cells->applyLayout();
}

// --- Helpers

void Manger1::learnEvent() {
  puzzle::learnEvent(world(), kTutorialType);
}

void Manger1::paint(Square1& cell, Color color, const std::shared_ptr<const engine::Sprite>& sprite) {
  if (!cell.background) return;
  puzzle::paintState(*cell.background, color);
  // Dark letters on the light chosen cells, white ones on the solved, wrong and empty ones.
  if (cell.text) cell.text->color = widgets::captionInkOn(color, 0);
  if (sprite) cell.background->sprite = sprite;
}

void Manger1::clearCell(Square1& cell) {
  paint(cell, frameColor(&Manger_base::black), frameSprite(&Manger_base::simple_square));
  showCell(cell);
  showStand();
}

void Manger1::solveCell(Square1& cell) {
  board_.solve(cell.id);
  paint(cell, frameColor(&Manger_base::green), frameSprite(&Manger_base::d3_square));
  showCell(cell);
}

void Manger1::showCell(Square1& cell) {
  const CrosswordBoard::Cell* data = board_.cell(cell.id);
  if (!data) return;
  cell.isSquareSolve = data->solved;
  cell.isSetChar = board_.shown(cell.id) != -1;
  cell.link_btn_id = data->slot;
  if (cell.text) cell.text->text = Chars::letter(board_.shown(cell.id));
  if (cell.take_back) cell.take_back->setActive(!data->solved && data->entered != -1);
}

void Manger1::showCells() {
  for (const auto& ref : squares)
    if (Square1* cell = ref.get(); cell && !cell->isHide) showCell(*cell);
}

void Manger1::showStand() {
  for (const auto& ref : btns)
    if (Btn1* btn = ref.get(); btn && slotOf(*btn)) {
      btn->charNum = slotOf(*btn)->letter;
      btn->link_square = slotOf(*btn)->cell;
      btn->isBtnClicked = btn->link_square != -1;
    }
}

const CrosswordBoard::Slot* Manger1::slotOf(const Btn1& btn) const {
  if (btn.id < 0 || btn.id >= CrosswordBoard::standSize) return nullptr;
  return &board_.slot(static_cast<size_t>(btn.id));
}

Btn1* Manger1::btnAt(int slot) const {
  for (const auto& ref : btns)
    if (Btn1* btn = ref.get(); btn && btn->id == slot) return btn;
  return nullptr;
}

bool Manger1::cellSolved(int index) const {
  const CrosswordBoard::Cell* cell = board_.cell(index);
  return cell && cell->solved;
}

// Accepts any index, including the -1 of a button linked to no cell, and gives null when it is out
// of range, so callers test the result and not the index.
Square1* Manger1::cellAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= squares.size()) return nullptr;
  return squares[static_cast<size_t>(index)].get();
}

void Manger1::showObject(const engine::Ref<engine::Animation>& animation, bool visible) {
  if (animation) animation->gameObject().setActive(visible);
}

void Manger1::playAnimation(const engine::Ref<engine::Animation>& animation) {
  if (animation && animation->gameObject().activeInHierarchy()) animation->play();
}
