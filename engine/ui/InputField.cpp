/*
 * Every change of text goes through setText(): insert() and deleteBackward() only build a
 * candidate string and hand it over. There it is cleaned, cut to the limit and compared with the
 * current text, and only a real difference is stored, shown and announced. The stored text stays
 * in logical order; refresh() shapes a copy for display. Focus is tracked separately, and each
 * change of it raises a flag on the platform.
 */
#include "engine/ui/InputField.h"

#include <fribidi.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// UTF-8 to code points and back through FriBidi's converters, which replace ill-formed bytes.
std::vector<FriBidiChar> codePoints(const std::string& utf8) {
  // A code point takes at least one byte, so the byte count bounds the result.
  std::vector<FriBidiChar> out(utf8.size() + 1);
  FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                 static_cast<FriBidiStrIndex>(utf8.size()), out.data());
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string toUtf8(const std::vector<FriBidiChar>& cps) {
  std::string out(cps.size() * 4 + 1, '\0');
  FriBidiStrIndex n = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, cps.data(),
                                                 static_cast<FriBidiStrIndex>(cps.size()), out.data());
  out.resize(static_cast<size_t>(n));
  return out;
}

// A one-line field keeps printable characters only: line breaks, tabs and other controls go.
std::vector<FriBidiChar> clean(const std::string& utf8) {
  std::vector<FriBidiChar> out;
  for (FriBidiChar c : codePoints(utf8))
    if (c >= 0x20 && c != 0x7f && c != 0xfffd) out.push_back(c);
  return out;
}

}  // namespace

void InputField::setText(std::string text) {
  auto cps = clean(text);
  // The limit applies after cleaning, so dropped characters use none of it: with a limit of 3,
  // "a\tbcd" becomes "abc".
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(characterLimit);
  std::string next = toUtf8(cps);
  if (next == text_) return;
  text_ = std::move(next);
  refresh();
  // Handlers run last, so text() already returns the new value inside them.
  onValueChanged.invoke(text_);
}

void InputField::insert(const std::string& typed) {
  if (!interactable) return;
  setText(text_ + typed);
}

void InputField::deleteBackward() {
  if (!interactable || text_.empty()) return;
  auto cps = codePoints(text_);
  // Removes one code point, so a combining mark goes before its letter.
  cps.pop_back();
  setText(toUtf8(cps));
}

void InputField::setFocused(bool focused) {
  const bool now = focused && interactable && isActiveAndEnabled();
  if (now != focused_) world().platform().textFocusChanged = true;
  focused_ = now;
}

void InputField::onDisable() {
  if (focused_) world().platform().textFocusChanged = true;
  focused_ = false;
}

void InputField::refresh() {
  if (textComponent) textComponent->text = shapeArabic(text_);
  if (placeholder) placeholder->gameObject().setActive(text_.empty());
}

}  // namespace engine
