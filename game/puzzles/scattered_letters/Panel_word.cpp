/*
 * Sizes and fills the slot of one hidden word, then switches it between a row of empty boxes and
 * the word itself. setUp comes first and leaves the text hidden; showFound flips text and boxes in
 * opposite directions, and found reads the answer back from the text object's active flag, so no
 * separate state is kept.
 */
#include "game/puzzles/scattered_letters/Panel_word.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/Utf8.h"

namespace {

constexpr float kLabelHeight = 40;
constexpr float kBoxGap = 3;
constexpr float kBoxHeight = 22;
constexpr engine::Color kBox{1, 1, 1, 0.85f};

// UTF-16 units: every Arabic letter and the space are one unit; only code points past U+FFFF take two.
int utf16Length(const std::string& utf8) {
  // Continuation bytes are skipped, so a character counts once, at its lead byte; a lead byte of
  // 0xF0 or more starts a four-byte character, which takes two units.
  int units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

float Panel_word::widthFor(int length) {
  switch (length) {
    case 2:
    case 3:
    case 4:
      return 60;
    case 5:
    case 6:
      return 80;
    case 7:
      return 100;
    case 8:
      return 120;
    case 9:
      return 140;
    case 10:
      return 160;
    case 11:
      return 180;
    default:
      return 200;
  }
}

void Panel_word::setUp(const std::string& word) {
  if (text) text->setText(word);
  gameObject().rect().sizeDelta = {widthFor(utf16Length(word)), kLabelHeight};
  if (text) text->gameObject().setActive(false);
  if (!letter_boxes) return;
  std::u32string letters;
  for (size_t i = 0; i < word.size();) letters += engine::utf8::next(word, i);
  const float room = gameObject().rect().sizeDelta.x - 12;
  const auto count = static_cast<float>(std::max<size_t>(letters.size(), 1));
  // The boxes share the room left after the gaps, capped at kBoxHeight: five letters give width
  // 80, room 68 and (68 - 12) / 5 = 11.2; two letters give 22.5, cut to 22. The count is at least
  // 1, so an empty word does not divide by zero.
  const float side = std::min(kBoxHeight, (room - kBoxGap * (count - 1)) / count);
  if (auto* layout = letter_boxes->getComponent<engine::HorizontalLayoutGroup>()) layout->spacing = kBoxGap;
  for (char32_t letter : letters) {
    engine::GameObject& box = world().createObject("box", letter_boxes.get());
    box.rect().sizeDelta = {side, kBoxHeight};
    auto& fill = box.addComponent<engine::Image>();
    fill.color = letter == U' ' ? engine::Color::clear() : kBox;
    fill.raycastTarget = false;
  }
}

void Panel_word::showFound(bool isFound) {
  if (text) text->gameObject().setActive(isFound);
  if (letter_boxes) letter_boxes->setActive(!isFound);
}

bool Panel_word::found() const {
  return text && text->gameObject().activeSelf();
}
