/*
 * Runs a level in which text segments are joined into answers: it builds rows and keys from web,
 * keeps the play in a SegmentsBoard and shows that state on screen. start() builds the rows and
 * keys, then the board, then lays saved progress over it. Position k in btns is also button k on
 * the board, so the two must stay aligned. A tap changes the board, showSelection mirrors it, and
 * printSelectBtns redraws the line and passes the joined text to checkAns. Hints bypass the
 * selection and work on the board directly.
 */
#include "game/puzzles/question_segments/Manger6.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Panel_qus_item.h"
#include "game/puzzles/question_segments/SegmentsValidation.h"

namespace {

using puzzle::frameColor;
using puzzle::withSounds;

constexpr int kTutorialType = 6;
constexpr engine::Color kAnswerInk{0, 0, 0, 1};

// Answers are measured as the game always measured its text: in UTF-16 units.
std::size_t utf16Units(char32_t cp) {
  return cp >= 0x10000 ? 2 : 1;
}

// Walks the UTF-8 bytes character by character: an Arabic letter takes two bytes but counts as one
// unit, while a character from U+10000 up counts as two.
std::size_t utf16Length(const std::string& s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) units += utf16Units(engine::utf8::next(s, i));
  return units;
}

// The leading characters of s that fill at most `units` UTF-16 units (a character is never cut in two).
std::string utf16Prefix(const std::string& s, std::size_t units) {
  std::size_t i = 0, taken = 0;
  while (i < s.size()) {
    std::size_t next = i;
    taken += utf16Units(engine::utf8::next(s, next));
    if (taken > units) break;
    i = next;
  }
  return s.substr(0, i);
}

// A row of keys wider than its place (a record the content tool never saw) is scaled down to fit.
void fitRow(engine::GameObject& row) {
  float width = 0;
  for (std::size_t i = 0; i < row.childCount(); ++i) width += row.child(i).rect().sizeDelta.x;
  if (auto* layout = row.getComponent<engine::HorizontalLayoutGroup>(); layout && row.childCount() > 1)
    width += layout->spacing * static_cast<float>(row.childCount() - 1);
  // Three keys 100 wide with spacing 10 need 320; in a room of 240 both axes are scaled by 0.75,
  // so the keys keep their proportions.
  const float room = row.rect().sizeDelta.x;
  if (width > room && room > 0) row.rect().localScale = {room / width, room / width};
}

// A stand grows with its rows.
void fitStand(engine::GameObject& stand) {
  // Sums the children present now, so it has to run after the rows are added: three rows of 60
  // with spacing 10 and padding 5 above and below give 180 + 10 + 20 = 210.
  float height = 0;
  for (std::size_t i = 0; i < stand.childCount(); ++i) height += stand.child(i).rect().sizeDelta.y;
  if (auto* layout = stand.getComponent<engine::VerticalLayoutGroup>()) {
    height += layout->padding.top + layout->padding.bottom;
    if (stand.childCount() > 1) height += layout->spacing * static_cast<float>(stand.childCount() - 1);
  }
  stand.rect().sizeDelta.y = height;
}

}  // namespace

// --- Building

void Manger6::awake() {
  if (Top_panel) Top_panel->color = frameColor(&Manger_base::top_panel);
  if (panel_help) panel_help->color = frameColor(&Manger_base::help_panel);
}

void Manger6::start() {
  // A record the launcher did not check could index past its segments.
  if (const std::string fault = levelFault(web); !fault.empty())
    engine::log::error("Manger6: the level cannot be built: " + fault);
  else if (!panel_qus_base || !panel_btns_base)
    engine::log::error("Manger6: the scene has no panel_qus_base or panel_btns_base to build the level in");
  else
    built_ = buildQuestions() && buildButtons();
  // The board is made from btns and web, so it waits for a complete build; restoring comes later
  // because it writes the saved flags onto the board.
  if (built_) makeBoard();
  puzzle::giveFrameCanvasTheCamera(world());
  if (!built_) return;
  restoreStepData();
  // Every question saved as solved but the level not ended (stopped between the save and won): end it
  // now, or nothing would be left to play.
  if (allSolved()) checkWon();
  puzzle::learnEvent(world(), kTutorialType);
}

bool Manger6::buildQuestions() {
  engine::GameObject* stands[2] = {world().instantiate(pref_panel_qus_stand, panel_qus_base.get()), nullptr};
  if (web.qus.size() > static_cast<std::size_t>(rowsPerStand))
    stands[1] = world().instantiate(pref_panel_qus_stand, panel_qus_base.get());
  if (!stands[0] || (web.qus.size() > static_cast<std::size_t>(rowsPerStand) && !stands[1])) return false;
  Quss.clear();
  for (std::size_t i = 0; i < web.qus.size(); ++i) {
    engine::GameObject* object =
        world().instantiate(pref_panel_qus, stands[i < static_cast<std::size_t>(rowsPerStand) ? 0 : 1]);
    auto* row = object ? object->getComponent<Panel_qus_item>() : nullptr;
    if (!row || !row->text_qus || !row->text_ans) {
      engine::log::error("Manger6: the template '" + pref_panel_qus +
                         "' carries no Panel_qus_item with its labels");
      return false;
    }
    row->text_qus->setText(web.qus[i].qus);
    // The stars follow whatever text the template's answer field already holds, one star per
    // UTF-16 unit of the answer.
    row->text_ans->setText(row->text_ans->text() + std::string(utf16Length(web.qus[i].ans), '*'));
    Quss.emplace_back(row);
  }
  for (engine::GameObject* stand : stands)
    if (stand) fitStand(*stand);
  return true;
}

bool Manger6::buildButtons() {
  btns.clear();
  // Segment numbers run down while positions in btns run up: with hh = 2 and vv = 3 the first key
  // made carries segment 5 and the last carries segment 0.
  int counter = web.hh * web.vv - 1;
  for (int r = 0; r < web.hh; ++r) {
    engine::GameObject* row = world().instantiate(pref_panel_btns, panel_btns_base.get());
    if (!row) return false;
    row->rect().sizeDelta.y = keyHeight;
    for (int j = 0; j < web.vv; ++j, --counter) {
      engine::GameObject* object = world().instantiate(pref_btn, row);
      auto* btn = object ? object->getComponent<Btn6>() : nullptr;
      if (!btn) {
        engine::log::error("Manger6: the template '" + pref_btn + "' carries no Btn6");
        return false;
      }
      object->rect().sizeDelta.y = keyHeight;
      // The button finds the controller when it starts, a frame from now; until then it knows it already.
      btn->manger = this;
      const std::string& segment = web.chars[static_cast<std::size_t>(counter)];
      btn->setSegment(counter, segment);
      btns.emplace_back(btn);
      // An empty segment still gets its object and its entry in btns, so positions stay aligned
      // with the board; just its background and button are switched off.
      if (segment.empty()) {
        if (btn->background) btn->background->setEnabled(false);
        if (auto* button = object->getComponent<engine::Button>()) button->setEnabled(false);
      }
    }
    fitRow(*row);
  }
  return true;
}

// Segments are listed by position in btns and looked up through each key's id, so the board works
// with positions, not segment numbers. A null entry becomes an empty segment, which the board
// counts as used.
void Manger6::makeBoard() {
  std::vector<std::string> segments;
  for (const auto& ref : btns)
    segments.push_back(ref ? web.chars[static_cast<std::size_t>(ref->id)] : std::string());
  std::vector<SegmentsBoard::Question> questions;
  for (const Qus6& q : web.qus) questions.push_back({q.ans, q.isSolved, q.isHintOpen});
  board_ = SegmentsBoard(std::move(segments), std::move(questions));
}

// --- Play

int Manger6::indexOf(const Btn6& btn) const {
  for (std::size_t k = 0; k < btns.size(); ++k)
    if (btns[k].get() == &btn) return static_cast<int>(k);
  return -1;
}

bool Manger6::isSelected(const Btn6& btn) const {
  const int k = indexOf(btn);
  return k >= 0 && board_.selected(static_cast<std::size_t>(k));
}

bool Manger6::isUsed(const Btn6& btn) const {
  const int k = indexOf(btn);
  return k < 0 || board_.used(static_cast<std::size_t>(k));
}

// The board changes first, and showSelection must precede printSelectBtns, which draws the line
// from selected_btns. That last call may solve a question and send these keys off the board.
void Manger6::clickBtn(Btn6& btn) {
  puzzle::learnEvent(world(), kTutorialType);
  if (const int k = indexOf(btn); k >= 0) board_.select(static_cast<std::size_t>(k));
  if (btn.background) puzzle::paintState(*btn.background, frameColor(&Manger_base::select2));
  showSelection();
  printSelectBtns();
}

// Taking a key back also runs the answer test, since what remains may spell an answer: removing B
// from A, B, C leaves AC.
void Manger6::unClickBtn(Btn6& btn) {
  if (const int k = indexOf(btn); k >= 0) board_.deselect(static_cast<std::size_t>(k));
  if (btn.background) puzzle::paintState(*btn.background, engine::Color::white());
  showSelection();
  printSelectBtns();
}

// Rebuilds selected_btns and the isBtnClicked flags from the board instead of editing them, so it
// has to follow each change of the board's selection.
void Manger6::showSelection() {
  selected_btns.clear();
  for (int k : board_.selection()) selected_btns.push_back(btns[static_cast<std::size_t>(k)]);
  for (std::size_t k = 0; k < btns.size(); ++k)
    if (btns[k]) btns[k]->isBtnClicked = board_.selected(k);
}

void Manger6::showQuestionFlags() {
  // The record's run-time flags say what the board says, for whoever reads the level handed over.
  for (std::size_t i = 0; i < web.qus.size() && i < board_.questionCount(); ++i) {
    web.qus[i].isSolved = board_.question(i).solved;
    web.qus[i].isHintOpen = board_.question(i).hintOpen;
  }
}

void Manger6::printSelectBtns() {
  // The tested text comes from the board, in tapping order and without spaces, while the drawn
  // line uses the labels: after tapping A then B, ans is "AB" and line is "B A ".
  const std::string ans = board_.selectionText();
  std::string line;
  // The line is drawn as given, left to right, with each segment already in its screen form: listed from
  // the last selected to the first, it reads right to left in tapping order.
  for (auto it = selected_btns.rbegin(); it != selected_btns.rend(); ++it)
    if (*it && (*it)->text) line += (*it)->text->text + " ";
  if (select_text) select_text->text = line;
  if (btn_remove) btn_remove->setActive(!selected_btns.empty());
  checkAns(ans);
}

void Manger6::checkAns(const std::string& ans) {
  // A copy, not a reference: solveBy empties the board's selection on a match, and the keys to
  // send away are still needed below.
  const std::vector<int> selected = board_.selection();
  const std::vector<int> solved = board_.solveBy(ans);
  if (solved.empty()) {
    // An unfinished answer is not a mistake. If ABC is the one open answer, A and AB pass quietly,
    // while AC shakes the line and plays the sound.
    if (!board_.leadsToAnswer()) {
      if (select_shake) select_shake->play("shake");
      withSounds([](SoundsManger& s) { s.run_false_effect(); });
    }
    return;
  }
  showQuestionFlags();
  for (int i : solved) {
    showSolved(static_cast<std::size_t>(i), true);
    withSounds([](SoundsManger& s) { s.run_true_effect(); });
  }
  if (select_text) select_text->text.clear();
  for (int k : selected)
    if (btns[static_cast<std::size_t>(k)]) btns[static_cast<std::size_t>(k)]->leaveBoard(true);
  showSelection();
  checkWon();
  saveStepData();
  if (btn_remove) btn_remove->setActive(false);
}

void Manger6::removeSelect() {
  // Repaints while the selection still names the keys; after clearSelection there would be nothing
  // to walk.
  for (int k : board_.selection())
    if (Btn6* btn = btns[static_cast<std::size_t>(k)].get(); btn && btn->background)
      puzzle::paintState(*btn->background, engine::Color::white());
  board_.clearSelection();
  showSelection();
  // The joined text is now empty and so begins any unsolved answer; checkAns stays quiet while a
  // question is open, and the sound is played separately below.
  printSelectBtns();
  withSounds([](SoundsManger& s) { s.run_false_effect(); });
}

void Manger6::checkWon() {
  if (allSolved() && Manger_base::instance) Manger_base::instance->won();
}

bool Manger6::allSolved() const {
  return board_.allSolved();
}

void Manger6::showSolved(std::size_t i, bool animate) {
  if (i >= Quss.size() || !Quss[i]) return;
  Panel_qus_item& row = *Quss[i];
  if (row.text_ans) {
    row.text_ans->setText(board_.question(i).answer);
    row.text_ans->label().color = kAnswerInk;
  }
  if (row.Panel_Text_ans) row.Panel_Text_ans->setActive(true);
  if (animate && row.solved_effect) row.solved_effect->play();
}

// --- Hints

void Manger6::showChar() {
  if (!built_) return;
  const SegmentsBoard::Hint hint = board_.hint();
  if (hint.question < 0) return;
  showQuestionFlags();
  const std::size_t i = static_cast<std::size_t>(hint.question);
  if (!hint.solved) {
    const std::string& answer = board_.question(i).answer;
    if (i < Quss.size() && Quss[i] && Quss[i]->text_ans) {
      // Half is rounded down: an answer of 5 units shows 2 and then "..", and one of 1 unit shows
      // just "..". The return below skips saveStepData, which stores no hint flags anyway.
      Quss[i]->text_ans->setText(utf16Prefix(answer, utf16Length(answer) / 2) + "..");
      Quss[i]->text_ans->label().color = frameColor(&Manger_base::green);
    }
    return;
  }
  // A question solved by the hint leaves its segments on the board, and the selection as it is.
  showSolved(i, true);
  checkWon();
  saveStepData();
}

// Asks for payment only while a question is open, since hint() would otherwise have nothing to
// show.
void Manger6::useCoins() {
  if (built_ && !allSolved()) puzzle::payForHint(hintPrice);
}

void Manger6::useVideo() {
  if (built_ && !allSolved()) puzzle::offerVideoHint();
}

// --- Saved state

namespace {
constexpr const char* kQuestionPrefix = "qus";
constexpr const char* kButtonPrefix = "btn";
}  // namespace

// Flags go by question index and by position in btns, not by segment number. Empty places are
// reported as used too, because used() covers them.
void Manger6::saveStepData() {
  puzzle::saveStepFlags(world(), kQuestionPrefix, board_.questionCount(),
                        [this](std::size_t i) { return board_.question(i).solved; });
  puzzle::saveStepFlags(world(), kButtonPrefix, board_.buttonCount(),
                        [this](std::size_t k) { return board_.used(k); });
}

// Needs the rows, keys and board in place. Questions and keys are restored separately, because a
// question solved by a hint leaves its segments in play and one cannot be worked out from the
// other.
void Manger6::restoreStepData() {
  puzzle::restoreStepFlags(world(), kQuestionPrefix, board_.questionCount(), [this](std::size_t i) {
    board_.restoreSolved(i);
    showSolved(i, false);
  });
  puzzle::restoreStepFlags(world(), kButtonPrefix, board_.buttonCount(), [this](std::size_t k) {
    board_.restoreUsed(k);
    if (btns[k]) btns[k]->leaveBoard(false);
  });
  showQuestionFlags();
}
