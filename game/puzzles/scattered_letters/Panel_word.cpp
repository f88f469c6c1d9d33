/*
 * Sizes a word's label and keeps its found state in the active flag of the text object: setUp
 * switches the text off, and found reads that same flag back.
 */
#include "game/puzzles/scattered_letters/Panel_word.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ArabicText.h"

namespace {

constexpr float kLabelHeight = 40;

// UTF-16 units: every Arabic letter and the space are one unit; only code points past U+FFFF take two.
int utf16Length(const std::string& utf8) {
  int units = 0;
  for (unsigned char c : utf8) {
    // Continuation bytes (10xxxxxx) are skipped, so only lead bytes count: the six bytes of a
    // three-letter Arabic word give 3 units and a width of 60.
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
}

bool Panel_word::found() const {
  return text && text->gameObject().activeSelf();
}
