#include "game/scenes/LearnTemplate.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/LearnManger.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/scenes/SafeArea.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Over the puzzle's own canvas (0) but under the frame's canvas (10): the leave-level confirmation and
// the won panel must cover the hint, not the other way round.
constexpr int kLearnCanvasOrder = 5;
// Frames a pointer keeps looking for its control (the scene may still be building it).
constexpr int kSearchFrames = 120;
constexpr float kHandSize = LearnPointer::kHandSize;

GameObject* findNamed(GameObject& object, const std::string& name) {
  if (object.name() == name) return &object;
  for (size_t i = 0; i < object.childCount(); ++i)
    if (GameObject* found = findNamed(object.child(i), name)) return found;
  return nullptr;
}

void buildHand(World& world, GameObject& panel, LearnPointer& pointer, Vec2 at) {
  GameObject& hand = node(world, "hand", &panel, at, {kHandSize, kHandSize});
  // A ring that keeps widening from the fingertip, where the press should go.
  GameObject& ring = node(world, "ring", &hand, {0, 0}, {72, 72});
  image(ring, dotSprite(), {1, 1, 1, 0.9f}, false).raycastTarget = false;
  AnimationClip ripple;
  ripple.name = "ripple";
  ripple.loop = true;
  ripple.restAfterLoops = kAttentionLoops;
  ripple.scale = {{0, {0.4f, 0.4f}}, {1.1f, {1.3f, 1.3f}}, {1.2f, {1.3f, 1.3f}}};
  ripple.alpha = {{0, {0.8f}}, {1.1f, {0}}, {1.2f, {0}}};
  addClip(ring, ripple, true);
  // The picture's fingertip sits near its top, a little left of its middle.
  const Vec2 rest{kHandSize * 0.06f, -kHandSize * 0.46f};
  GameObject& finger = node(world, "picture", &hand, rest, {kHandSize, kHandSize});
  picture(finger, world.service<Resources>().sprite("emoji/1f446"));
  AnimationClip tap;
  tap.name = "tap";
  tap.loop = true;
  tap.restAfterLoops = kAttentionLoops;
  tap.position = {{0, rest + Vec2{0, -18}}, {0.55f, rest}, {0.7f, rest}, {1.2f, rest + Vec2{0, -18}}};
  addClip(finger, tap, true);
  // The same hand pointing down, over a control too low for the hand to hang under it.
  const Vec2 over{-rest.x, -rest.y};
  GameObject& down = node(world, "picture_down", &hand, over, {kHandSize, kHandSize});
  picture(down, world.service<Resources>().sprite("emoji/1f447"));
  AnimationClip tapDown = tap;
  tapDown.position = {{0, over + Vec2{0, 18}}, {0.55f, over}, {0.7f, over}, {1.2f, over + Vec2{0, 18}}};
  addClip(down, tapDown, true);
  down.setActive(false);
  pointer.hand = Ref<GameObject>(&hand);
}

GameObject& buildOverlay(World& world, GameObject* parent) {
  GameObject& root = fill(world, "LearnMangerPref", parent);
  root.addComponent<Canvas>().sortingOrder = kLearnCanvasOrder;
  // The player presses the board through the hint.
  root.addComponent<CanvasGroup>().blocksRaycasts = false;
  auto& learn = root.addComponent<LearnManger>();
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    if (!kind.buildTutorial) continue;
    std::vector<Ref<GameObject>>& panels = learn.panels[kind.type];
    for (GameObject* panel : kind.buildTutorial(world, root)) panels.emplace_back(panel);
  }
  return root;
}

}  // namespace

Rect LearnPointer::handArea(Vec2 fingertip) const {
  // From a little beyond its fingertip to its wrist, the tap's travel included.
  return handDown_
             ? Rect{fingertip.x - kHandSize / 2, fingertip.y - 12, kHandSize, kHandSize + 30}
             : Rect{fingertip.x - kHandSize / 2, fingertip.y - kHandSize - 18, kHandSize, kHandSize + 30};
}

float LearnPointer::topClear() const {
  return kTopClear + topInset(world());
}

GameObject* LearnPointer::targetFound() const {
  return found_.get();
}

void LearnPointer::lateUpdate() {
  if (!found_ && !target.empty() && searches_ < kSearchFrames) {
    ++searches_;
    for (GameObject* root : world().roots())
      if (!world().isKept(*root))
        if (GameObject* o = findNamed(*root, target)) {
          found_ = Ref<GameObject>(o);
          break;
        }
  }
  Rect area{fallback.x, fallback.y, 0, 0};
  if (found_ && found_->activeInHierarchy()) area = found_->worldRect();
  const Vec2 half = world().canvasSize() * 0.5f;
  Vec2 point = area.center();
  aim(area, point);
  // The hand hangs under its fingertip; where it would leave the screen at the bottom it hangs over the
  // control instead, pointing down at the same spot mirrored in the control (its top where it was its foot).
  handDown_ = point.y - kHandSize < -half.y;
  if (handDown_) point.y = 2 * area.y + area.h - point.y;
  point.x = std::clamp(point.x, -half.x + kHandSize / 2, half.x - kHandSize / 2);
  point.y = handDown_ ? std::clamp(point.y, -half.y + 16, half.y - kHandSize)
                      : std::clamp(point.y, -half.y + kHandSize, half.y - 16);
  if (hand) {
    hand->rect().anchoredPosition = point;
    for (const auto& [name, shown] : {std::pair{"picture", !handDown_}, std::pair{"picture_down", handDown_}})
      if (GameObject* finger = hand->childNamed(name); finger && finger->activeSelf() != shown)
        finger->setActive(shown);
  }
  if (!card || placeCard(point, half)) return;
  const float cardHalf = card->rect().sizeDelta.y / 2;
  constexpr float kGap = 16;
  // Without a hand the card is the whole hint and stands where it was put.
  float y = !hand ? point.y
            : point.y < 0
                ? std::max(area.y + area.h, handDown_ ? point.y + kHandSize : point.y) + kGap + cardHalf
                : std::min(area.y, handDown_ ? point.y : point.y - kHandSize) - kGap - cardHalf;
  // Clear of the balance and the level title at the top.
  y = std::clamp(y, -half.y + cardHalf + kGap, half.y - topClear() - cardHalf);
  card->rect().anchoredPosition = {0, y};
}

void LearnPointer::placeCardClearOf(std::vector<learn::KeepClear> keep, Vec2 fingertip, Vec2 half) {
  if (!card) return;
  keep.push_back({handArea(fingertip), kNeeded});
  const float top = topClear();
  keep.push_back({{-half.x, half.y - top, half.x * 2, top}, kNeeded * 10});
  // In the game's column, as the buttons are: on a wide window a card off to the side would read apart from
  // the board it talks about.
  const float side = std::min(half.x, kColumnWidth / 2);
  card->rect().anchoredPosition = learn::leastCoveringSpot(
      card->rect().sizeDelta, {-side + 8, -half.y + 8, side * 2 - 16, half.y * 2 - 16}, keep);
}

GameObject& learnPanelObject(World& world, GameObject& overlay, const LearnHint& hint) {
  return fill(world, hint.name, &overlay);
}

void buildLearnPanel(World& world, GameObject& panel, LearnPointer& pointer, const LearnHint& hint) {
  pointer.target = hint.target;
  pointer.fallback = hint.fallback;
  // Fades in when shown (from nothing: not even its first frame flashes).
  panel.addComponent<CanvasGroup>().alpha = 0;
  AnimationClip fade;
  fade.name = "show";
  fade.alpha = {{0, {0}}, {0.3f, {1}}};
  addClip(panel, fade, true);

  const Vec2 size{384, 156};
  GameObject& card = node(world, "card", &panel, {0, -300}, size);
  image(card, panelSprite(), {1, 1, 1, 0.97f}).raycastTarget = false;
  AnimationClip pop;
  pop.name = "pop";
  pop.scale = {{0, {0.86f, 0.86f}}, {0.3f, {1, 1}}};
  addClip(card, pop, true);
  pointer.card = Ref<GameObject>(&card);
  // The bulb on the reading side (right).
  GameObject& bulb = node(world, "bulb", &card, {size.x / 2 - 44, 10}, {56, 56});
  picture(bulb, world.service<Resources>().sprite("emoji/1f4a1"));
  label(world, "title", card, {-30, 44}, {290, 40}, hint.title, kTitleText.withSize(26).withColor(kPrimary));
  label(world, "message", card, {-30, -22}, {300, 84}, hint.message, kBodyText.withSize(23).withColor(kInk));

  if (*hint.target) buildHand(world, panel, pointer, hint.fallback);
  panel.setActive(false);
}

std::vector<GameObject*> buildLearnPanels(World& world, GameObject& overlay,
                                          const std::vector<LearnHint>& hints) {
  std::vector<GameObject*> panels;
  for (const LearnHint& hint : hints) panels.push_back(&buildLearnPanel(world, overlay, hint));
  return panels;
}

void registerLearnTemplate(World& world) {
  world.registerTemplate("LearnMangerPref", buildOverlay);
}
