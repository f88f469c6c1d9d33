/*
 * Opens one quick question step on the scene's objects: the question with its picture or clue, the
 * answer row, and the letter pool. Control runs from start() into openStep(), which makes board_
 * from the record's words, then builds either one row of letter squares or a phrase of printed and
 * hidden words. Both builders hand the answer's letters to board_; only then do random letters
 * fill the remaining buttons and the keys change places. board_, pool_ and the answer row's child
 * order are shared by these steps, so their order matters. getNewWeb() goes the other way and
 * writes the board back as a JSON record.
 */
#include "game/puzzles/quick_question/Manger19.h"

#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/quick_question/Btn19.h"
#include "game/puzzles/quick_question/SpaceRamadan.h"
#include "game/puzzles/quick_question/Square19.h"
#include "game/puzzles/quick_question/WordLetters.h"

// The side shrinks as the word grows so that the row stays about as wide: 7 letters give 7 x 50 =
// 350 units, 10 give 10 x 35 = 350. From 11 letters on it stays at 30, and fitAnswerRow() scales
// down a row that is still too wide. Lengths 0 and 1 fall through to the last return.
float Manger19::squareSize(int length) {
  if (length >= 11) return 30;
  if (length == 10) return 35;
  if (length == 9) return 40;
  if (length == 8) return 45;
  if (length == 7) return 50;
  if (length == 6) return 55;
  if (length == 5) return 60;
  if (length >= 2) return 70;
  return 50;
}

std::vector<std::string> Manger19::lettersOf(const std::string& word) {
  return wordLetters(word);
}

std::u32string Manger19::codePointsOf(const std::string& word) {
  std::u32string out;
  // next() moves i past the code point it reads, so the loop has no step of its own.
  for (size_t i = 0; i < word.size();) out += engine::utf8::next(word, i);
  return out;
}

// --- Building

void Manger19::awake() {
  world().platform().targetFrameRate = 60;
}

void Manger19::start() {
  openStep();
  puzzle::giveFrameCanvasTheCamera(world());
}

// The buttons in the panel's present child order, which shuffleBtns() changes; children without a
// Btn19 are skipped, and without a panel the list is empty.
std::vector<engine::Ref<Btn19>> Manger19::buttons() const {
  std::vector<engine::Ref<Btn19>> out;
  if (!BtnsPanel) return out;
  for (size_t i = 0; i < BtnsPanel->childCount(); ++i)
    if (auto* btn = BtnsPanel->child(i).getComponent<Btn19>()) out.emplace_back(btn);
  return out;
}

void Manger19::makeBoard() {
  std::vector<QuickQuestionBoard::Word> words;
  // Printed words go in too, flagged as not to find, so the board's word indices match those of
  // web.ans.
  for (const WordRamadan& word : web.ans) words.push_back({codePointsOf(word.str), word.isOpen == 1});
  // The pool in the scene's order before the shuffle: button j of the board stays pool_[j].
  pool_ = buttons();
  board_ = QuickQuestionBoard(std::move(words), pool_.size());
}

void Manger19::openStep() {
  engine::log::info("ImgUrl " + web.ImgUrl);
  if (TopQus) TopQus->setText(web.TopQus);
  showQuestion();
  if (horizontalLayoutGroup) horizontalLayoutGroup->spacing = web.spacing;
  // buildPhrase() counts up from here; a single-word step leaves it at 0.
  SpaceCount = 0;
  makeBoard();
  if (!AnsPanel) {
    engine::log::error("Manger19: the scene has no AnsPanel to build the answer in");
  } else if (web.ans.size() == 1) {
    buildSingleWord(web.ans.front());
  } else {
    buildPhrase();
  }
  fitAnswerRow();
  // Must follow the builders: fillers given out earlier would take buttons the answer's letters
  // need.
  setRandomBtnsChars();
  shuffleBtns();
  puzzle::withSounds([](SoundsManger& s) { s.clickSquare(); });
}

void Manger19::showQuestion() {
  std::shared_ptr<const engine::Texture> picture;
  if (web.isImg == 1) {
    const std::string path = "new/web19/img" + web.ImgUrl;
    picture = world().service<engine::Resources>().texture(path);
    loadedTexture = picture;
    // The launcher refuses such a step; a board opened without it still shows the clue, not a hole.
    if (!picture) engine::log::error("Manger19: no picture '" + path + "'; the clue shows instead");
  }
  // The clue follows whether a picture was loaded, not isImg.
  if (hint) hint->gameObject().setActive(!picture);
  if (hint && !picture) hint->setText(web.hint);
  if (!TopImg) return;
  TopImg->gameObject().setActive(picture != nullptr);
  if (!picture) return;
  TopImg->sprite = engine::Sprite::fromTexture(picture);
  // Gives the rect the picture's own size, which the scale below is worked out from.
  TopImg->setNativeSize();
  const engine::Vec2 size = TopImg->rect().sizeDelta;
  // Shrinks to fit the room, keeping proportions, and never enlarges: in a room of 176 x 176, a
  // picture of 352 x 200 gets min(1, 0.5, 0.88) = 0.5. The inner max() keeps an empty size from
  // dividing by zero.
  const float scale =
      std::min({1.0f, pictureRoom.x / std::max(1.0f, size.x), pictureRoom.y / std::max(1.0f, size.y)});
  TopImg->rect().localScale = {scale, scale};
}

void Manger19::buildSingleWord(const WordRamadan& word) {
  MODE = 1;
  const int length = static_cast<int>(lettersOf(word.str).size());
  const float side = squareSize(length);
  // Sized in full first, so if the template fails below, the squares not yet built stay null.
  squares.assign(static_cast<size_t>(length), nullptr);
  setAnsChars(word.str);
  for (int i = 0; i < length; ++i) {
    engine::GameObject* object = world().instantiate(square19_pref, AnsPanel.get());
    Square19* square = object ? object->getComponent<Square19>() : nullptr;
    if (!square) {
      engine::log::error("Manger19: the template '" + square19_pref + "' carries no Square19");
      return;
    }
    // The square finds the controller when it starts, a frame from now; until then it knows it already.
    square->manger = this;
    squares[static_cast<size_t>(i)] = square;
    object->rect().sizeDelta = {side, side};
  }
}

void Manger19::buildPhrase() {
  MODE = 0;
  for (size_t i = 0; i < web.ans.size(); ++i) {
    const WordRamadan& word = web.ans[i];
    // Despite its name, isOpen == 1 marks a word the player has to find; other values are printed
    // openly.
    const bool toFind = word.isOpen == 1;
    engine::GameObject* object =
        world().instantiate(toFind ? SpaceRamadanPref : OpenSpaceRamadanPref, AnsPanel.get());
    if (!object) {
      engine::log::error("Manger19: no template for word " + std::to_string(i + 1));
      return;
    }
    object->rect().sizeDelta.x = static_cast<float>(word.width);
    if (toFind) {
      if (auto* slot = object->getComponent<SpaceRamadan>()) {
        // The index in web.ans, printed words included, not a count of the hidden ones.
        slot->id = static_cast<int>(i);
        if (slot->text) slot->text->setText(word.str);
      }
      setAnsChars(word.str);
      ++SpaceCount;
    } else if (auto* label = object->getComponentInChildren<engine::ArabicText>(true)) {
      label->setText(word.str);
    }
  }
  fixWidth();
}

void Manger19::fitAnswerRow() {
  if (!AnsPanel) return;
  float run = 0;
  const size_t count = AnsPanel->childCount();
  // Adds up the child widths, then one gap fewer than there are children: five squares of 60 with
  // spacing 5 make 300 + 4 x 5 = 320.
  for (size_t i = 0; i < count; ++i) run += AnsPanel->child(i).size().x;
  if (count > 1 && horizontalLayoutGroup)
    run += horizontalLayoutGroup->spacing * static_cast<float>(count - 1);
  // A long phrase is shown smaller rather than cut at the screen's edges.
  const float scale = run > answerRoom ? answerRoom / run : 1.0f;
  AnsPanel->rect().localScale = {scale, scale};
}

void Manger19::setAnsChars(const std::string& str) {
  // No button left: the letter is dropped (the launcher refuses such levels).
  for (char32_t letter : codePointsOf(str)) board_.giveLetter(letter);
  showButtons();
}

void Manger19::setRandomBtnsChars() {
  engine::Random random;
  // Letter 0 marks a button that got none from the answer.
  for (size_t j = 0; j < board_.buttonCount(); ++j)
    if (board_.button(j).letter == 0)
      board_.giveLetter(codePointsOf(Chars::letter(random.range(0, fillerCodes)))[0]);
  showButtons();
}

void Manger19::shuffleBtns() {
  if (!BtnsPanel) return;
  engine::Random random;
  const size_t count = BtnsPanel->childCount();
  for (size_t p = 0; p < count; ++p) BtnsPanel->child(p).setSiblingIndex(random.range(0, poolPositions));
}

// Changes no width: it starts the routine that writes the stars over the hidden words.
void Manger19::fixWidth() {
  startRoutine(writeStarMasks());
}

engine::Routine Manger19::writeStarMasks() {
  co_await engine::nextFixedStep();
  if (!AnsPanel) co_return;
  // Child i belongs to word i because buildPhrase() adds one child per word in order; the second
  // bound covers a row whose building stopped early.
  for (size_t i = 0; i < web.ans.size() && i < AnsPanel->childCount(); ++i) {
    if (web.ans[i].isOpen != 1) continue;
    engine::GameObject& slot = AnsPanel->child(i);
    // Child 1 is the mask, child 0 the word; a four-letter word gets "****".
    if (slot.childCount() < 2) continue;
    if (auto* mask = slot.child(1).getComponent<engine::Text>())
      mask->text = std::string(lettersOf(web.ans[i].str).size(), '*');
  }
}

// --- Export

std::string Manger19::getNewWeb() const {
  web_item_Ramadan out;
  out.ans.clear();
  if (TopQus) out.TopQus = TopQus->text();
  if (horizontalLayoutGroup) out.spacing = horizontalLayoutGroup->spacing;
  if (web.isImg == 1) {
    out.isImg = 1;
    out.ImgUrl = web.ImgUrl;
  } else {
    out.isImg = 0;
    out.hint = web.hint;
  }
  if (MODE == 1 && !web.ans.empty()) {
    // The squares carry no word of their own: the word is written as the one word to find, which
    // opens the same single-word board again.
    out.ans.push_back({web.ans.front().str, 1, 0});
  } else if (AnsPanel) {
    // The phrase is read from the row's objects, not from web.ans, so the record carries their
    // current texts and widths, with fractions of a width cut off (80.6 becomes 80).
    for (size_t i = 0; i < AnsPanel->childCount(); ++i) {
      const engine::GameObject& child = AnsPanel->child(i);
      WordRamadan word;
      word.width = static_cast<int>(child.size().x);
      // A SpaceRamadan on the child is what tells a word to find from a printed one here.
      if (const auto* slot = child.getComponent<SpaceRamadan>()) {
        word.isOpen = 1;
        if (slot->text) word.str = slot->text->text();
      } else if (const auto* label = child.getComponentInChildren<engine::ArabicText>(true)) {
        word.isOpen = 0;
        word.str = label->text();
      }
      out.ans.push_back(std::move(word));
    }
  }
  return engine::toJson(out);
}
