/*
 * Runs one level of the letter grid: builds the tiles and word labels from the level record, turns
 * a dragged path of tiles into a found, bonus or refused word, and gives hints. board_ holds the
 * true state of path and tiles; showTiles copies it to the Btn2 flags, which Btn2::touch reads
 * before calling clickBtn. start builds the grid and board, then mStart lays out, fills the labels
 * and restores saved words. During play clickBtn extends the path, checkAns judges it on release,
 * and checkWon saves and ends the level.
 */
#include "game/puzzles/scattered_letters/Manger2.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/puzzles/scattered_letters/ScatteredValidation.h"
#include "game/puzzles/scattered_letters/TraceView.h"

namespace {

using engine::Color;
using puzzle::frameColor;
using puzzle::withSounds;

// The tutorial overlay's type for the scattered letters.
constexpr int kTutorialType = 2;
// An answer entry with this value is a gap between words, not a cell. It is printed as a space and
// must be erased before the answer is used as cell indices.
constexpr int kSpace = -3;
// Saving and restoring must use the same prefix, or found words are not read back.
constexpr const char* kWordPrefix = "panel_Words";
// The last word stays in sight this long on its label before the won panel's burst.
constexpr double kLandedPause = 0.25;
// The letter of a tile, as part of the tile's size.
constexpr float kLetterScale = 0.5f;

// 150, 144.5: the shortest text that reads back as the same number.
std::string numberText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to the returned
  // end.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

// --- Building

void Manger2::awake() {
  if (panel_help) panel_help->color = frameColor(&Manger_base::help_panel);
}

void Manger2::start() {
  btns.clear();
  selected_btns.clear();
  // A record the launcher did not check could index past the grid.
  if (const std::string fault = levelFault(web); !fault.empty())
    engine::log::error("Manger2: the level cannot be built: " + fault);
  else if (!panel_btns_base)
    engine::log::error("Manger2: the scene has no panel_btns_base to build the grid in");
  else
    built_ = buildGrid();
  // Only a level that passed levelFault and was fully built gets a board; mStart and its later
  // steps rely on both.
  if (built_) makeBoard();
  puzzle::giveFrameCanvasTheCamera(world());
  if (built_) startRoutine(mStart());
}

// Cells are numbered row by row: with 4 columns, row 2, column 1 is cell 2 * 4 + 1 = 9. Returns
// false as soon as a template is missing, which leaves built_ false and keeps mStart from running.
bool Manger2::buildGrid() {
  for (int r = 0; r < web.hh; ++r) {
    engine::GameObject* row = world().instantiate(pref_panel_btns, panel_btns_base.get());
    if (!row) {
      engine::log::error("Manger2: there is no template '" + pref_panel_btns + "'");
      return false;
    }
    row->rect().sizeDelta = {tilePitch * static_cast<float>(web.vv), tilePitch};
    for (int c = 0; c < web.vv; ++c) {
      const int k = r * web.vv + c;
      engine::GameObject* object = world().instantiate(pref_btn, row);
      Btn2* tile = object ? object->getComponent<Btn2>() : nullptr;
      if (!tile) {
        engine::log::error("Manger2: the template '" + pref_btn + "' carries no Btn2");
        return false;
      }
      object->rect().sizeDelta = {tilePitch, tilePitch};
      // The tile finds the controller when it starts, a frame from now; until then it knows it already.
      tile->manger2 = this;
      const int code = web.chars[static_cast<size_t>(k)];
      if (code == -1) {
        // No tile to see, but it keeps its place in the row.
        if (tile->background) tile->background->setEnabled(false);
        // A blank tile still has its hit area, and its id stays 0. Without this flag a press on it
        // would reach clickBtn as cell 0.
        tile->isBtnSolved = true;
      } else {
        if (tile->text) {
          tile->text->text = Chars::letter(code);
          tile->text->fontSize = static_cast<int>(std::lround(tilePitch * kLetterScale));
        }
        tile->id = k;
        tile->CharId = code;
      }
      // Blank tiles are stored too, so that an index into btns is also the cell index used by
      // web.chars, the answers and the board.
      btns.emplace_back(tile);
    }
  }
  return true;
}

// Works on copies of the answers, because buildWords runs later and still needs the gaps in
// web.qus to print them.
void Manger2::makeBoard() {
  std::vector<std::vector<int>> words;
  for (const Qus2& q : web.qus) {
    std::vector<int> cells = q.ans;
    std::erase(cells, kSpace);
    words.push_back(std::move(cells));
  }
  std::vector<std::string> answers;
  for (const std::vector<int>& cells : words) answers.push_back(wordOf(cells));
  // Takes exactly the first hh * vv codes, one per tile; web.chars must hold at least that many.
  board_ = ScatteredBoard(std::vector<int>(web.chars.begin(), web.chars.begin() + web.hh * web.vv),
                          std::move(words));
  bonus_ = BonusWords(BonusWordList::of(world()), std::move(answers));
}

// Joins the letters in the order of the cells given, so the same tiles traced backwards spell
// another word. Indices outside the grid's codes are skipped.
std::string Manger2::wordOf(const std::vector<int>& cells) const {
  std::string word;
  for (int cell : cells)
    if (cell >= 0 && static_cast<size_t>(cell) < web.chars.size())
      word += Chars::letter(web.chars[static_cast<size_t>(cell)]);
  return word;
}

// The order matters: distances need the settled grid, and restoreStepData needs the labels from
// buildWords to mark found words on.
engine::Routine Manger2::mStart() {
  // Tile positions are read only once the rows have been laid out.
  co_await engine::endOfFrame();
  settleGrid();
  buildWords();
  showPicture();
  // One and a half steps lets a path go to straight and diagonal neighbours but not skip a tile.
  // At a pitch of 64 the limit is 96: a diagonal is about 90.5, two tiles in a line are 128.
  if (btns.size() >= 2) MaxDistance = 1.5f * distanceBetween(0, 1);
  restoreStepData();
  // Every word saved as found but the level not ended (stopped between the save and won): end it now, or
  // no tile would be left to trace.
  if (board_.allSolved()) checkWon();
  learnEvent();
}

void Manger2::settleGrid() {
  // The column places the rows first, then each row places its tiles.
  if (auto* layout = panel_btns_base->getComponent<engine::LayoutGroup>()) layout->applyLayout();
  for (size_t i = 0; i < panel_btns_base->childCount(); ++i)
    if (auto* layout = panel_btns_base->child(i).getComponent<engine::LayoutGroup>()) layout->applyLayout();
}

// Strips the gaps from web.qus itself after building the printed text, so a second run would print
// the words without their spaces.
void Manger2::buildWords() {
  panel_Words.clear();
  engine::GameObject* boxes[2] = {nullptr, nullptr};
  for (engine::GameObject*& box : boxes) {
    box = world().instantiate(Panel_box_words, Panel_qus_squares.get());
    if (!box) engine::log::error("Manger2: there is no template '" + Panel_box_words + "'");
  }
  // The first half, rounded down, goes to the first box: 5 words split into 2 and 3, and a single
  // word lands in the second box.
  const size_t half = web.qus.size() / 2;
  for (size_t i = 0; i < web.qus.size(); ++i) {
    std::vector<int>& ans = web.qus[i].ans;
    std::string shown;
    for (int entry : ans)
      shown += entry == kSpace ? std::string(" ") : Chars::letter(web.chars[static_cast<size_t>(entry)]);
    // From now on the answer is the exact sequence of cells a path must follow.
    std::erase(ans, kSpace);
    engine::GameObject* object = world().instantiate(Panel_word, boxes[i < half ? 0 : 1]);
    ::Panel_word* label = object ? object->getComponent<::Panel_word>() : nullptr;
    if (!label) {
      engine::log::error("Manger2: the template '" + Panel_word + "' carries no Panel_word");
      // The empty entry keeps panel_Words in step with web.qus; showFound skips a null label.
      panel_Words.emplace_back(nullptr);
      continue;
    }
    label->setUp(shown);
    panel_Words.emplace_back(label);
  }
}

void Manger2::showPicture() {
  if (!img) return;
  img->texture = myTexture;
  img->setEnabled(myTexture != nullptr);
  img->setNativeSize();
  // The cap must follow setNativeSize, which sets the size anew. Only the height changes: 300 by
  // 600 becomes 300 by 400, the same size buildHelpPanel uses for the holder's scale.
  engine::Vec2& size = img->rect().sizeDelta;
  if (size.y > maxPictureHeight) size.y = maxPictureHeight;
}

// --- Play

void Manger2::update() {
  // The release is polled here, not heard by a tile, so a path also ends when the pointer is let
  // go outside the grid.
  if (world().service<engine::PointerInput>().releasedThisFrame()) checkAns();
}

// A tile that cannot join or lies too far away leaves the path as it was, so the drag can go on
// from its last tile.
void Manger2::clickBtn(int id, int /*charId*/) {
  learnEvent();
  Btn2* tile = tileAt(id);
  if (!tile || !board_.canJoin(id)) return;
  // The first tile has no predecessor to measure from. The check has to come before join, while
  // the path still ends at the previous tile.
  if (!board_.path().empty()) {
    const float distance = distanceBetween(board_.path().back(), id);
    if (distance > MaxDistance) {
      engine::log::info("max : " + numberText(MaxDistance));
      return;
    }
  }
  if (tile->background) puzzle::paintState(*tile->background, frameColor(&Manger_base::select2));
  if (tile->anim) tile->anim->play();
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  board_.join(id);
  showTiles();
  if (trace_view) trace_view->pathChanged();
}

void Manger2::checkAns() {
  if (board_.path().empty()) return;
  // Copied before release ends the path, since repainting, the bonus check and the trace view
  // still need its cells.
  const std::vector<int> path = board_.path();
  // A word is found once: a path can only follow it again if a hint solved its tiles while they were
  // held in the path.
  const int word = board_.release();
  if (word >= 0) {
    showFound(static_cast<size_t>(word));
    if (trace_view) trace_view->wordFound(static_cast<size_t>(word), path);
    withSounds([](SoundsManger& s) { s.run_true_effect(); });
    checkWon(true);
    return;
  }
  // Solved tiles keep their word's colour; only the others go back to white.
  for (int index : path)
    if (Btn2* tile = tileAt(index);
        tile && !board_.tile(static_cast<size_t>(index)).solved && tile->background)
      puzzle::paintState(*tile->background, Color::white());
  showTiles();
  if (offerBonus(path)) return;
  if (trace_view) trace_view->pathRefused(path);
  withSounds([](SoundsManger& s) { s.run_false_effect(); });
}

// True means the path was dealt with, also for a bonus word found before, so checkAns does not
// refuse it. A repeat is only shown: it is not saved, counted or paid again.
bool Manger2::offerBonus(const std::vector<int>& path) {
  const BonusWords::Outcome outcome = bonus_.offer(wordOf(path));
  if (outcome.verdict == BonusWords::Verdict::NotBonus) return false;
  const bool again = outcome.verdict == BonusWords::Verdict::AlreadyFound;
  if (trace_view) trace_view->bonusFound(path, again);
  if (again) return true;
  // Kept with the level's state on the frontier step only, as its found words are; a replayed step
  // keeps nothing and pays nothing, so that replaying cannot be farmed for coins.
  if (puzzle::onFrontierStep(world()))
    keepBonusWords(engine::prefs(world()), bonusWordsKey, bonus_, outcome.coins);
  if (bonus_jar) bonus_jar->play("pop");
  showBonusCount();
  withSounds([](SoundsManger& s) { s.run_true_effect(); });
  return true;
}

void Manger2::showBonusCount() {
  if (!txt_bonus) return;
  const int n = bonus_.count();
  // The target is the next multiple above the count. With 5 words a payment, 4 reads "4/5" and 5
  // already reads "5/10".
  const int next = (n / BonusWords::kWordsPerPayment + 1) * BonusWords::kWordsPerPayment;
  txt_bonus->text = std::to_string(n) + "/" + std::to_string(next);
}

// Saves the found words on every call, won or not. With landing set and a trace view present,
// keepWin is called at once and the panel waits for the flying word; otherwise won does it in one
// go.
void Manger2::checkWon(bool landing) {
  saveStepData();
  if (!board_.allSolved() || !Manger_base::instance) return;
  if (!landing || !trace_view) {
    Manger_base::instance->won();
    return;
  }
  Manger_base::instance->keepWin();
  startRoutine(showWinOnceLanded());
}

engine::Routine Manger2::showWinOnceLanded() {
  co_await engine::seconds(TraceView::landedSeconds + kLandedPause);
  // Checked again because the frame may have gone during the wait.
  if (Manger_base::instance) Manger_base::instance->showWin();
}

// The board must already count the word as found, because showTiles takes the solved flags from
// it. Each call uses up one colour.
void Manger2::showFound(size_t word) {
  const Color color = nextColor();
  if (::Panel_word* label = word < panel_Words.size() ? panel_Words[word].get() : nullptr) {
    label->showFound(true);
    // The word itself in place of its boxes marks it found; the colour pairs it with its tiles.
    if (label->background) label->background->color = color;
  }
  for (int index : board_.word(word))
    if (Btn2* tile = tileAt(index)) {
      if (tile->background) puzzle::paintState(*tile->background, color);
      if (tile->text) tile->text->color = Color::white();
    }
  showTiles();
}

// Call this after every change to board_. The copy goes one way only, so a flag set directly on a
// tile is lost at the next call.
void Manger2::showTiles() {
  selected_btns = board_.path();
  for (size_t k = 0; k < btns.size() && k < board_.tileCount(); ++k)
    if (Btn2* tile = btns[k].get()) {
      tile->isBtnSolved = board_.tile(k).solved;
      tile->isBtnClicked = board_.tile(k).selected;
      tile->isHintOpen = board_.tile(k).revealed;
    }
}

Color Manger2::nextColor() {
  const Manger_base* frame = Manger_base::instance.get();
  const size_t slot = static_cast<size_t>(now_color_open);
  const Color color = frame && slot < frame->ArrayColors.size() ? frame->ArrayColors[slot] : Color::white();
  // Wraps to the first colour after colorCount words; a slot the frame has no colour for gives
  // white.
  now_color_open = (now_color_open + 1) % colorCount;
  return color;
}

// --- Hints

void Manger2::showChar() {
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  const ScatteredBoard::Reveal hint = board_.reveal();
  Btn2* next = tileAt(hint.tile);
  if (!next) return;
  if (next->text) {
    next->text->color = hintLetterColor;
    next->text->fontStyle = engine::FontStyle::BoldAndItalic;
  }
  showTiles();
  if (trace_view) trace_view->letterRevealed(hint.tile);
  // A hint can complete a word. showFound comes after the hint styling so that its white replaces
  // the hint colour on that letter.
  if (!hint.found) return;
  showFound(static_cast<size_t>(hint.word));
  // The empty path tells the view that no traced tiles led to this word.
  if (trace_view) trace_view->wordFound(static_cast<size_t>(hint.word), {});
  checkWon(true);
}

bool Manger2::hasLetterToReveal() const {
  return board_.hasLetterToReveal();
}

void Manger2::useCoins() {
  // Asked before paying, so that no coins are spent when no letter is left to reveal.
  if (hasLetterToReveal()) puzzle::payForHint(hintPrice);
}

void Manger2::useVideo() {
  if (hasLetterToReveal()) puzzle::offerVideoHint();
}

// --- Saved words

void Manger2::saveStepData() {
  puzzle::saveStepFlags(world(), kWordPrefix, board_.wordCount(),
                        [this](size_t i) { return board_.found(i); });
}

void Manger2::restoreStepData() {
  // Each word is marked on the board before showFound reads it there. No sound or flight is
  // started for restored words.
  puzzle::restoreStepFlags(world(), kWordPrefix, board_.wordCount(), [this](size_t i) {
    board_.find(i);
    showFound(i);
  });
  // Matches offerBonus, which saves bonus words on the frontier step only; a replayed step starts
  // its count from nothing.
  if (puzzle::onFrontierStep(world())) bonus_.restore(engine::prefs(world()).getString(bonusWordsKey));
  showBonusCount();
}

// --- Helpers

Btn2* Manger2::tileAt(int index) const {
  // Gives null for an index outside the grid, so callers can pass a hint's or path's index
  // unchecked and test the result.
  if (index < 0 || static_cast<size_t>(index) >= btns.size()) return nullptr;
  return btns[static_cast<size_t>(index)].get();
}

// Measured between tile centres in world units, as MaxDistance is, so the two compare directly at
// any screen scale.
float Manger2::distanceBetween(int a, int b) const {
  const Btn2* from = tileAt(a);
  const Btn2* to = tileAt(b);
  if (!from || !to) return 0;
  const engine::Vec2 d = from->gameObject().worldRect().center() - to->gameObject().worldRect().center();
  return std::hypot(d.x, d.y);
}

void Manger2::learnEvent() {
  puzzle::learnEvent(world(), kTutorialType);
}
