/*
 * Runs one connect-letters puzzle from its start to the win. A press or a crossed tile reaches
 * clickTile, which extends the path held in board_; the release seen by update goes to checkAns,
 * which takes the board's verdict and passes it on to the grid cells, the bonus jar or the shake.
 * The show methods draw from board_ and bonus_, so state changes first and is drawn afterwards.
 * built_ keeps play out until start() has a valid board, and wonShown_ stops new tiles, shuffles
 * and bought hints after the win. Daily puzzles and steps of the map share the play but save and
 * end differently.
 */
#include "game/puzzles/connect_letters/Manger3.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/CoinLedger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/connect_letters/Btn3.h"
#include "game/puzzles/connect_letters/ConnectValidation.h"
#include "game/puzzles/connect_letters/DailyKeys.h"
#include "game/puzzles/connect_letters/DailyRecord.h"
#include "game/puzzles/connect_letters/WheelTrace.h"
#include "game/scenes/Widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using puzzle::withSounds;

namespace {

constexpr Color kTile = Manger3::tileColor;
constexpr Color kTileSelected = Manger3::tileSelectedColor;
constexpr Color kCellEmpty = Manger3::cellEmptyColor;
constexpr Color kCellShown = Manger3::cellFoundColor;
constexpr Color kCellRevealed = Manger3::cellRevealedColor;
constexpr Color kPreview = widgets::kTracePill;
constexpr Color kPreviewRefused = widgets::kTracePillRefused;
constexpr Color kPreviewBonus{0.55f, 0.36f, 0.85f, 1};
// The letters of a word leave one after another: a wave along the word.
constexpr float kLetterStagger = 0.05f;
// Both strings are storage keys: after a change, play already saved under the old ones would no
// longer be read back.
constexpr const char* kWordPrefix = "Game3_word";
constexpr const char* kStepBonusKey = "Game3_bonus";

engine::AnimationClip flightClip(Vec2 from, Vec2 to, float delay) {
  const float t = Manger3::flightSeconds;
  engine::AnimationClip clip;
  clip.name = "fly";
  clip.position = {{0, from}, {delay, from}, {delay + t, to}};
  clip.scale = {{0, {1.1f, 1.1f}}, {delay + t * 0.4f, {1.25f, 1.25f}}, {delay + t, {0.9f, 0.9f}}};
  clip.alpha = {{0, {1}}, {delay + t, {1}}, {delay + t + 0.05f, {0}}};
  return clip;
}

// Saved daily play and DailyRecord both go through this one store, while a step's bonus words go
// to engine::prefs.
engine::KeyValueStore& dailyStore(engine::World& world) {
  return engine::settings(world);
}

}  // namespace

// --- Building

void Manger3::start() {
  puzzle::giveFrameCanvasTheCamera(world());
  // A faulty puzzle leaves built_ false, so the input and hint methods return early instead of
  // indexing an empty board.
  if (const std::string fault = levelFault(web); !fault.empty()) {
    engine::log::error("Manger3: the puzzle cannot be built: " + fault);
    return;
  }
  board_ = ConnectBoard(web);
  std::vector<std::string> answers;
  for (const Word3& w : web.words) answers.push_back(w.word);
  bonus_ = BonusWords(BonusWordList::of(world()), std::move(answers));
  built_ = true;
  // The saved play must be back before the show calls below, which draw from board_ and bonus_,
  // and before the allFound() tests that decide on the tutorial and the won panel.
  restoreStepData();
  showCells();
  showWheel();
  showJar(false);
  // With no path yet, this makes the trace's tail piece and hides it; lateUpdate draws nothing
  // until that piece exists.
  if (trace) trace->pathChanged();
  engine::KeyValueStore& store = dailyStore(world());
  const bool tutorial =
      daily && daily_tutorial && store.getInt(daily::tutorialKey, 0) != 1 && !board_.allFound();
  if (daily_tutorial) daily_tutorial->setActive(tutorial);
  if (tutorial) {
    // Shown once, whether or not the player follows it to the end.
    store.setInt(daily::tutorialKey, 1);
    // The loop runs as long as the card is active, so the card has to be switched on before this.
    startRoutine(handLoop());
  }
  // A day won already opens on its solved grid and its panel.
  if (board_.allFound()) checkWon();
}

// --- Play

void Manger3::update() {
  // A release anywhere counts, on a tile or off the wheel; checkAns ignores it when no word was
  // being traced.
  if (world().service<engine::PointerInput>().releasedThisFrame()) checkAns();
}

// Serves both the first press and each tile crossed later. canJoin is asked before anything
// changes, so a refused tile makes no sound and leaves the tutorial card up.
void Manger3::clickTile(int id) {
  if (!built_ || wonShown_ || !board_.canJoin(id)) return;
  // Passing over a tile without the pointer held must not start a word.
  if (!world().service<engine::PointerInput>().held()) return;
  endTutorial();
  board_.join(id);
  if (Btn3* tile = tileAt(id)) {
    if (tile->background) tile->background->color = kTileSelected;
    if (tile->anim) tile->anim->play("pop");
  }
  withSounds([](SoundsManger& s) { s.clickBtn(); });
  showPreview();
  if (trace) trace->pathChanged();
}

void Manger3::checkAns() {
  if (!built_ || board_.path().empty()) return;
  // Which cells of each word showed before this release, so that only new letters fly in.
  std::vector<std::vector<bool>> shownBefore(board_.wordCount());
  // Recorded per word and in the order of wordCells, because flyLetters looks the flags up by a
  // letter's position in the word. It must happen before release(), which can make cells show.
  for (size_t i = 0; i < board_.wordCount(); ++i)
    for (int k : board_.wordCells(i)) shownBefore[i].push_back(board_.cell(k).shown);
  const ConnectBoard::Release r = board_.release();
  // The lifted tiles come down; a refused word shakes them instead, below.
  for (int index : r.path)
    if (Btn3* tile = tileAt(index); tile && tile->anim) tile->anim->play("settle");
  // The tile colours and the trace follow the board's path, so they are refreshed after release();
  // from here on the traced tiles are taken from r.path.
  showWheel();
  if (trace) trace->pathChanged();
  switch (r.spelled) {
    case ConnectBoard::Spelled::Found:
      flyLetters(r.word, shownBefore[static_cast<size_t>(r.word)]);
      hidePreview(false);
      showCells();
      withSounds([](SoundsManger& s) { s.run_true_effect(); });
      // Saved before checkWon, so the last word is already stored when the win is handled.
      saveStepData();
      checkWon();
      return;
    case ConnectBoard::Spelled::FoundBefore:
      flashWord(r.word);
      hidePreview(false);
      withSounds([](SoundsManger& s) { s.clickSquare(); });
      return;
    case ConnectBoard::Spelled::NotInGrid:
      // True means the word was in the bonus list, new or repeated, and offerBonus has given its
      // own feedback. False falls through to the refusal below.
      if (offerBonus(r.text)) return;
      break;
    case ConnectBoard::Spelled::TooShort:
      // A tap on one tile is no attempt at a word: it goes quietly.
      if (r.path.size() == 1) {
        hidePreview(false);
        return;
      }
      break;
    default:
      break;
  }
  hidePreview(true);
  for (int index : r.path)
    if (Btn3* tile = tileAt(index); tile && tile->anim) tile->anim->play("shake");
  withSounds([](SoundsManger& s) { s.run_false_effect(); });
}

// A new bonus word is stored, perhaps paid, and pops the jar; a repeated one still flies but only
// plays "full", with nothing saved or paid. The return value tells checkAns whether to skip the
// refusal.
bool Manger3::offerBonus(const std::string& word) {
  const BonusWords::Outcome outcome = bonus_.offer(word);
  if (outcome.verdict == BonusWords::Verdict::NotBonus) return false;
  // The word flies from above the wheel into the jar, counted or not, so the player sees where it went.
  if (preview && jar && fly_layer) {
    GameObject& flyer = widgets::node(world(), "bonus_flyer", fly_layer.get(), previewCentre(), {160, 44});
    widgets::image(flyer, widgets::panelSprite(), kPreviewBonus).raycastTarget = false;
    widgets::label(world(), "text", flyer, {0, 2}, {150, 40}, word, 26, Color::white(),
                   engine::FontStyle::Bold);
    widgets::addClip(flyer, flightClip(previewCentre(), jar->worldRect().center(), 0)).play("fly");
    startRoutine(removeLater(engine::Ref<GameObject>(&flyer), flightSeconds + 0.1));
  }
  // The flying copy takes over from the pill, so the pill goes at once.
  if (preview) preview->setActive(false);
  if (outcome.verdict == BonusWords::Verdict::AlreadyFound) {
    if (jar_anim) jar_anim->play("full");
    return true;
  }
  if (daily) {
    // A date before the last one won (the clock moved back) plays, but pays nothing.
    const std::optional<int> last = DailyRecord(dailyStore(world())).lastWon();
    // If day 120 was the last one won, date 119 keeps its words with 0 coins, while 120 and 121
    // pay outcome.coins. With no win recorded yet, every date pays.
    const bool pays = !last || date >= *last;
    keepBonusWords(dailyStore(world()), daily::bonusKey, bonus_, pays ? outcome.coins : 0);
    // Writes the date and puzzle id beside the bonus words; without a match on both,
    // restoreStepData would drop them at the next start.
    saveStepData();
  } else if (puzzle::onFrontierStep(world())) {
    // As the found words: kept and paid on the frontier step only, so a replayed step cannot be farmed.
    keepBonusWords(engine::prefs(world()), kStepBonusKey, bonus_, outcome.coins);
  }
  showJar(true);
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  return true;
}

// order[i] is the old place of the letter that tile i shows afterwards. The tiles keep their
// places and only their letters change; the slide makes it look as if the tiles had moved.
void Manger3::shuffle() {
  if (!built_ || wonShown_) return;
  const size_t n = board_.wheelSize();
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  // A shuffle that leaves every letter in place would look like a dead button.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Swaps from the end downwards, each place with one at or before it. This relies on range
    // leaving out its upper bound, since an index of n would lie outside order. Each further
    // attempt goes on from the last result, and after eight the order is used as it is, which also
    // ends the loop for a wheel of one letter.
    for (size_t i = n; i > 1; --i)
      std::swap(order[i - 1], order[static_cast<size_t>(random_.range(0, static_cast<int>(i)))]);
    if (!std::is_sorted(order.begin(), order.end())) break;
  }
  const std::vector<Vec2> centres = tileCentres();
  board_.shuffle(order);
  showWheel();
  if (trace) trace->pathChanged();
  hidePreview(false);
  // Each letter slides from its old tile to its new one.
  for (size_t i = 0; i < n && i < btns.size(); ++i) {
    Btn3* tile = btns[i].get();
    if (!tile || !tile->anim) continue;
    // With order {2, 0, 1}, tile 0 now carries the letter from tile 2, so it starts at tile 2's
    // centre, seen from its own, and slides back to a zero offset.
    const Vec2 offset = centres[static_cast<size_t>(order[i])] - centres[i];
    engine::AnimationClip slide;
    slide.name = "slide";
    slide.position = {{0, offset}, {0.28f, {0, 0}}};
    slide.scale = {{0, {0.85f, 0.85f}}, {0.28f, {1, 1}}};
    tile->anim->addClip(std::move(slide));
    tile->anim->play("slide");
  }
  withSounds([](SoundsManger& s) { s.clickSquare(); });
}

// --- Hints

void Manger3::showChar() {
  // No price is taken here; useCoins and useVideo deal with that. A negative cell means nothing
  // was left to reveal, and then nothing is drawn or saved.
  if (!built_) return;
  const ConnectBoard::Reveal hint = board_.reveal();
  if (hint.cell < 0) return;
  withSounds([](SoundsManger& s) { s.collect_help_sound(); });
  showCells();
  if (static_cast<size_t>(hint.cell) < squares.size() && squares[static_cast<size_t>(hint.cell)].anim)
    squares[static_cast<size_t>(hint.cell)].anim->play("hint");
  saveStepData();
  // A revealed letter can complete one or more words, and only then can the grid have become full.
  if (!hint.found.empty()) checkWon();
}

void Manger3::useCoins() {
  // The check for a hidden letter comes before the payment, so a full grid never costs the player
  // hintPrice.
  if (built_ && !wonShown_ && hasLetterToReveal()) puzzle::payForHint(hintPrice);
}

// Offers the video under the same conditions as useCoins, so nobody is asked to watch one for a
// hint that has no letter to show.
void Manger3::useVideo() {
  if (built_ && !wonShown_ && hasLetterToReveal()) puzzle::offerVideoHint();
}

// --- The win

void Manger3::checkWon() {
  // Called after a found word, after a hint that completes one and at start. wonShown_ is set at
  // once, so the win is handled a single time in the life of this controller.
  if (!board_.allFound() || wonShown_) return;
  wonShown_ = true;
  if (!daily) {
    saveStepData();
    if (Manger_base::instance) Manger_base::instance->won();
    return;
  }
  // Recorded and paid the moment the grid is full, so leaving during the celebration keeps it.
  DailyRecord record(dailyStore(world()));
  // The record is made before the coins are added, and win.counted picks the reward line: the
  // amount for a win that counts, a plain "solved" text for one that does not.
  const DailyRecord::Win win = record.win(date);
  if (win.reward > 0 && CoinsManger::instance) CoinsManger::instance->addCoins(win.reward, CoinKind::daily);
  if (txt_reward)
    txt_reward->setText(win.counted ? "+" + std::to_string(win.reward) + " عملة" : "حللت لغز اليوم");
  if (txt_streak) txt_streak->setText("سلسلة الأيام: " + std::to_string(win.streak));
  engine::log::info("Daily puzzle " + web.id + " won: reward " + std::to_string(win.reward) + ", streak " +
                    std::to_string(win.streak));
  startRoutine(wonLater());
}

engine::Routine Manger3::removeLater(engine::Ref<GameObject> object, double seconds) {
  // Other code may destroy the object during the wait, so the Ref is tested afterwards and not
  // before.
  co_await engine::seconds(seconds);
  if (object) world().destroy(*object);
}

engine::Routine Manger3::wonLater() {
  // wonDelay (0.9) outlasts the last word's flight: the fifth letter of a word leaves at 0.20 and
  // lands at 0.56. A much longer word or a larger kLetterStagger would need a longer delay.
  co_await engine::seconds(wonDelay);
  if (panel_daily_won) {
    panel_daily_won->setActive(true);
    if (auto* pop = panel_daily_won->getComponent<engine::Animation>()) pop->play();
  }
}

void Manger3::goToMenu() {
  withSounds([](SoundsManger& s) { s.clickSquare(); });
  world().loadScene("Main");
}

// --- The tutorial

engine::Routine Manger3::handLoop() {
  // The hand traces the first word over the wheel, again and again, until the player starts one.
  const std::vector<int> tiles = board_.tilesSpelling(web.words.empty() ? "" : web.words[0].word);
  // Without tiles for the word, tiles[0] below would read past the end.
  if (tiles.empty() || !hand) co_return;
  co_await engine::endOfFrame();
  while (hand && daily_tutorial && daily_tutorial->activeSelf()) {
    // Read again each round, so the hand follows the tiles if the layout has changed.
    const std::vector<Vec2> centres = tileCentres();
    engine::AnimationClip trail;
    trail.name = "trace";
    float t = 0;
    trail.position.push_back({0, centres[static_cast<size_t>(tiles[0])] + Vec2{18, -30}});
    // The hand reaches tile number j, counted from 0, at 0.5 * j + 0.2. For three tiles these are
    // 0.2, 0.7 and 1.2; t ends at 1.5, the hand has faded at 1.8, and the next round starts at
    // 2.3.
    for (int tile : tiles) {
      trail.position.push_back({t + 0.2f, centres[static_cast<size_t>(tile)] + Vec2{18, -30}});
      t += 0.5f;
    }
    trail.alpha = {{0, {0}}, {0.2f, {1}}, {t, {1}}, {t + 0.3f, {0}}};
    auto& anim = widgets::addClip(*hand, std::move(trail));
    anim.play("trace");
    co_await engine::seconds(t + 0.8);
  }
}

void Manger3::endTutorial() {
  // Switching the card off also ends handLoop, which tests it before each round.
  if (daily_tutorial && daily_tutorial->activeSelf()) daily_tutorial->setActive(false);
}

// --- What shows

void Manger3::showCells() {
  for (size_t k = 0; k < squares.size() && k < board_.cellCount(); ++k) {
    const ConnectBoard::Cell& cell = board_.cell(static_cast<int>(k));
    Square3& square = squares[k];
    // A cell without a letter belongs to no word and keeps the look the scene gave it.
    if (cell.letter.empty()) continue;
    // Revealed wins over shown here, so a hinted letter stays light until the next pass finds a
    // finished word through it.
    if (square.background)
      square.background->color = cell.revealed && !cell.shown ? kCellRevealed
                                 : cell.shown                 ? (cell.revealed ? kCellRevealed : kCellShown)
                                                              : kCellEmpty;
    if (square.text) square.text->text = cell.shown ? cell.letter : "";
  }
  // A revealed cell turns green once a found word runs through it.
  for (size_t i = 0; i < board_.wordCount(); ++i)
    if (board_.found(i))
      for (int k : board_.wordCells(i))
        if (static_cast<size_t>(k) < squares.size() && squares[static_cast<size_t>(k)].background)
          squares[static_cast<size_t>(k)].background->color = kCellShown;
  // Each letter in whichever of white and the ink reads on its cell.
  for (Square3& square : squares)
    if (square.background && square.text)
      square.text->color = widgets::captionInkOn(square.background->color, 0);
}

void Manger3::showWheel() {
  for (size_t i = 0; i < btns.size() && i < board_.wheelSize(); ++i)
    if (Btn3* tile = btns[i].get()) {
      if (tile->text) tile->text->text = board_.wheelLetter(i);
      // The path holds tile indexes, not letters, so two tiles with the same letter are told
      // apart.
      const bool inPath =
          std::find(board_.path().begin(), board_.path().end(), static_cast<int>(i)) != board_.path().end();
      if (tile->background) tile->background->color = inPath ? kTileSelected : kTile;
    }
}

void Manger3::showPreview() {
  if (!preview) return;
  if (!preview->activeSelf()) preview->setActive(true);
  // A refused word leaves the pill in its refused colour, so each new trace has to set the normal
  // one again.
  if (preview_background) preview_background->color = kPreview;
  if (preview_text) preview_text->setText(board_.traced());
  // The entrance plays for the first tile only; later tiles just lengthen the text.
  if (preview_anim && board_.path().size() == 1) preview_anim->play("show");
}

// A refusal keeps the pill active so that its "refused" clip can be seen; otherwise it vanishes at
// once.
void Manger3::hidePreview(bool refused) {
  if (!preview || !preview->activeSelf()) return;
  if (!refused) {
    preview->setActive(false);
    return;
  }
  if (preview_background) preview_background->color = kPreviewRefused;
  if (preview_anim) preview_anim->play("refused");
}

void Manger3::showJar(bool pop) {
  if (jar_count) jar_count->text = std::to_string(bonus_.count());
  if (pop && jar_anim) jar_anim->play("pop");
}

// Sends one copy per letter from the pill to its cell, each kLetterStagger after the one before.
// wasShown must have an entry for each cell of the word, in wordCells order. The board already
// holds the new state, and showCells writes the letters right away, so the cell's own letter is
// kept invisible by a clip until its copy lands.
void Manger3::flyLetters(int word, const std::vector<bool>& wasShown) {
  if (word < 0 || !fly_layer) return;
  const std::vector<int>& cells = board_.wordCells(static_cast<size_t>(word));
  const Vec2 from = previewCentre();
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto k = static_cast<size_t>(cells[i]);
    if (k >= squares.size() || !squares[k].object) continue;
    const float delay = kLetterStagger * static_cast<float>(i);
    const engine::Rect target = squares[k].object->worldRect();
    GameObject& flyer = widgets::node(world(), "letter_flyer", fly_layer.get(), from, {target.w, target.h});
    widgets::image(flyer, widgets::keySprite(), kCellShown).raycastTarget = false;
    GameObject& letter = widgets::fill(world(), "text", &flyer);
    auto& text = letter.addComponent<engine::Text>();
    text.text = board_.cell(cells[i]).letter;
    text.fontSize = static_cast<int>(target.h * 0.6f);
    text.fontStyle = engine::FontStyle::Bold;
    text.color = Color::white();
    widgets::addClip(flyer, flightClip(from, target.center(), delay)).play("fly");
    startRoutine(removeLater(engine::Ref<GameObject>(&flyer), delay + flightSeconds + 0.1));
    if (squares[k].anim) {
      engine::AnimationClip arrive;
      arrive.name = "arrive";
      // The cell rests at normal size until its letter lands, then bumps. For the second letter,
      // with a delay of 0.05, that is landing at 0.41, the peak at 0.51 and rest at 0.65.
      arrive.scale = {{0, {1, 1}},
                      {delay + flightSeconds, {1, 1}},
                      {delay + flightSeconds + 0.1f, {1.18f, 1.18f}},
                      {delay + flightSeconds + 0.24f, {1, 1}}};
      squares[k].anim->addClip(std::move(arrive));
      squares[k].anim->play("arrive");
    }
    // A letter shown before (a crossing word, a hint) stays; a new one waits for its flying copy.
    if (squares[k].letter_anim && !wasShown[i]) {
      engine::AnimationClip appear;
      appear.name = "appear";
      // The real letter fades in from 0.02 before the landing to 0.04 after it, overlapping the
      // copy's fade-out so that the cell does not blink empty.
      appear.alpha = {{0, {0}}, {delay + flightSeconds - 0.02f, {0}}, {delay + flightSeconds + 0.04f, {1}}};
      squares[k].letter_anim->addClip(std::move(appear));
      squares[k].letter_anim->play("appear");
    }
  }
}

void Manger3::flashWord(int word) {
  if (word < 0) return;
  for (int k : board_.wordCells(static_cast<size_t>(word)))
    if (static_cast<size_t>(k) < squares.size() && squares[static_cast<size_t>(k)].anim)
      squares[static_cast<size_t>(k)].anim->play("flash");
}

// --- Saved play

void Manger3::saveStepData() {
  // A step keeps only which words were found; cells opened by a hint are not part of its flags.
  if (!daily) {
    puzzle::saveStepFlags(world(), kWordPrefix, board_.wordCount(),
                          [this](size_t i) { return board_.found(i); });
    return;
  }
  engine::KeyValueStore& store = dailyStore(world());
  std::vector<int> found, revealed;
  for (size_t i = 0; i < board_.wordCount(); ++i)
    if (board_.found(i)) found.push_back(static_cast<int>(i));
  for (size_t k = 0; k < board_.cellCount(); ++k)
    if (board_.cell(static_cast<int>(k)).revealed) revealed.push_back(static_cast<int>(k));
  // These values only make sense together: the lists are indexes into one particular puzzle, named
  // by the date and id. The transaction keeps a new date from being stored beside an older day's
  // lists.
  store.transaction([&] {
    store.setInt(daily::playDateKey, date);
    store.setString(daily::playIdKey, web.id);
    daily::writeNumbers(store, daily::foundKey, found);
    daily::writeNumbers(store, daily::revealedKey, revealed);
    store.setString(daily::bonusKey, bonus_.saved());
    return true;
  });
}

void Manger3::restoreStepData() {
  if (!daily) {
    // Each flagged word is found again on the fresh board, which rebuilds its cells from the word
    // index alone.
    puzzle::restoreStepFlags(world(), kWordPrefix, board_.wordCount(), [this](size_t i) { board_.find(i); });
    if (puzzle::onFrontierStep(world())) bonus_.restore(engine::prefs(world()).getString(kStepBonusKey));
    return;
  }
  const engine::KeyValueStore& store = dailyStore(world());
  // Another day's play (or another puzzle of the same day) starts afresh.
  if (store.getInt(daily::playDateKey, 0) != date || store.getString(daily::playIdKey, "") != web.id) return;
  // Stored indexes are checked against this board's word count, because find() is given them as
  // unsigned positions.
  for (int i : daily::readNumbers(store, daily::foundKey))
    if (i >= 0 && static_cast<size_t>(i) < board_.wordCount()) board_.find(static_cast<size_t>(i));
  for (int k : daily::readNumbers(store, daily::revealedKey)) board_.revealCell(k);
  bonus_.restore(store.getString(daily::bonusKey));
}

// --- Helpers

Btn3* Manger3::tileAt(int index) const {
  // Null stands for an index off the wheel as well as for a tile that is gone, so callers test the
  // result.
  if (index < 0 || static_cast<size_t>(index) >= btns.size()) return nullptr;
  return btns[static_cast<size_t>(index)].get();
}

std::vector<Vec2> Manger3::tileCentres() const {
  std::vector<Vec2> centres;
  // A missing tile still gets an entry, a zero point, so that centres[i] stays tile i for shuffle,
  // handLoop and WheelTrace.
  for (const engine::Ref<Btn3>& tile : btns)
    centres.push_back(tile ? tile->gameObject().worldRect().center() : Vec2{});
  return centres;
}

Vec2 Manger3::previewCentre() const {
  return preview ? preview->worldRect().center() : Vec2{};
}
