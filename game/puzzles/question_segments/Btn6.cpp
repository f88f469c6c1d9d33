/*
 * Sizes a segment key to its text, turns presses into selecting or unselecting through the scene's
 * Manger6, and strips the key when its segment is used. Manger6 answers whether the key is used or
 * selected, while the background's enabled flag records that it has left.
 */
#include "game/puzzles/question_segments/Btn6.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"
#include "game/puzzles/question_segments/Manger6.h"

namespace {

// A key is as wide as its text: about half the type size a letter, plus room on both sides, and never
// narrower than a comfortable touch target.
constexpr float kLetterWidth = 0.55f;
constexpr float kSidePadding = 30;
constexpr float kMinWidth = 72;

std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  // The call moves i past a whole code point, so a two-byte Arabic letter counts once.
  for (std::size_t i = 0; i < s.size(); ++n) engine::utf8::next(s, i);
  return n;
}

}  // namespace

void Btn6::start() {
  manger = world().findObjectOfType<Manger6>();
}

void Btn6::click() {
  // A used segment or an empty place has no key to press.
  if (!manger || manger->isUsed(*this)) return;
  if (manger->isSelected(*this)) {
    manger->unClickBtn(*this);
    puzzle::withSounds([](SoundsManger& s) { s.clickSquare(); });
  } else {
    puzzle::withSounds([](SoundsManger& s) { s.clickBtn(); });
    manger->clickBtn(*this);
  }
}

void Btn6::setSegment(int segment, const std::string& segmentText) {
  id = segment;
  if (artext) artext->setText(segmentText);
  const float fontSize = text ? static_cast<float>(text->fontSize) : 26;
  const std::size_t letters = codePoints(segmentText);
  // At size 26 a letter adds 14.3: two letters give 58.6, raised to 72, and five give 101.5. Empty
  // text gets 0, bypassing the minimum.
  rect().sizeDelta.x =
      letters == 0
          ? 0
          : std::max(kMinWidth, kSidePadding + static_cast<float>(letters) * fontSize * kLetterWidth);
}

void Btn6::leaveBoard(bool fade) {
  // A key that has already left has its background off, so a second call replays no fade. Colour
  // and label are copied before the originals are hidden.
  if (fade && fade_off && background && background->enabled()) {
    engine::GameObject& ghost = fade_off->gameObject();
    if (auto* face = ghost.getComponent<engine::Image>()) face->color = background->color;
    if (auto* label = ghost.getComponentInChildren<engine::Text>(true); label && text)
      label->text = text->text;
    ghost.setActive(true);
    fade_off->play();
  }
  if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(false);
  if (background) background->setEnabled(false);
  if (artext) artext->gameObject().setActive(false);
}

bool Btn6::isGone() const {
  return background && !background->enabled();
}
