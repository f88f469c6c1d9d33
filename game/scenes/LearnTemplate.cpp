#include "game/scenes/LearnTemplate.h"

#include <algorithm>
#include <string>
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
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/scenes/CardPlacement.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Over the puzzle's own canvas (0) but under the frame's canvas (10): the leave-level confirmation and
// the won panel must cover the hint, not the other way round.
constexpr int kLearnCanvasOrder = 5;
constexpr float kHandSize = 88;
// Frames a pointer keeps looking for its control (the scene may still be building it).
constexpr int kSearchFrames = 120;

GameObject* findNamed(GameObject& object, const std::string& name) {
  if (object.name() == name) return &object;
  for (size_t i = 0; i < object.childCount(); ++i)
    if (GameObject* found = findNamed(object.child(i), name)) return found;
  return nullptr;
}

// Points the panel's hand at the control it talks about: the scene object of that name (the puzzle
// scenes name their objects after their controller's fields), or a fixed spot while there is none. The
// card stands beside that control, towards the middle of the screen, so that it hides neither the
// control nor the far side of the board (the pictures, the clue).
//
// The crossword's second card aims at the key that holds the next letter of the chosen answer instead,
// and stands where it hides the least of what that moment needs: the answer's cells, the keys and the
// clue first, the rest of the grid next.
class LearnPointer : public Component {
 public:
  std::string target;
  Vec2 fallback;
  bool aimAtNextLetter = false;
  Ref<GameObject> hand;
  Ref<GameObject> card;

 protected:
  void lateUpdate() override {
    if (!found_ && !target.empty() && searches_ < kSearchFrames) {
      ++searches_;
      for (GameObject* root : world().roots())
        if (!world().isKept(*root))
          if (GameObject* o = findNamed(*root, target)) {
            found_ = Ref<GameObject>(o);
            break;
          }
    }
    // Once the scene's controls are there: is this the crossword whose answer the card talks about?
    if (aimAtNextLetter && found_ && !lookedForCrossword_) {
      lookedForCrossword_ = true;
      crossword_ = Ref<Manger1>(world().findObjectOfType<Manger1>());
    }
    Rect area{fallback.x, fallback.y, 0, 0};
    if (found_ && found_->activeInHierarchy()) area = found_->worldRect();
    const Vec2 half = world().canvasSize() * 0.5f;
    // The hand hangs under its fingertip: keep all of it on the screen.
    Vec2 point = area.center();
    float lowest = -half.y + kHandSize;
    Btn1* key = crossword_ ? crossword_->nextLetterBtn() : nullptr;
    if (key && key->gameObject().activeInHierarchy()) {
      // On the key's lower edge, below its letter, so that the player reads the letter to press; the
      // hand may hang off the bottom of the screen for a key of the lower row.
      area = key->gameObject().worldRect();
      point = {area.center().x, area.y + area.h * 0.2f};
      lowest = -half.y + 24;
    }
    point.x = std::clamp(point.x, -half.x + kHandSize / 2, half.x - kHandSize / 2);
    point.y = std::clamp(point.y, lowest, half.y - 16);
    if (hand) hand->rect().anchoredPosition = point;
    if (!card) return;
    if (const Qus1* answer = crossword_ ? crossword_->selectedQuestion() : nullptr)
      return placeClearOfTheAnswer(*crossword_, *answer, point, half);
    const float cardHalf = card->rect().sizeDelta.y / 2;
    constexpr float kGap = 16;
    // Without a hand the card is the whole hint and stands where it was put.
    float y = !hand         ? point.y
              : point.y < 0 ? area.y + area.h + kGap + cardHalf
                            : std::min(area.y, point.y - kHandSize) - kGap - cardHalf;
    // Clear of the balance and the level title at the top.
    y = std::clamp(y, -half.y + cardHalf + kGap, half.y - kTopClear - cardHalf);
    card->rect().anchoredPosition = {0, y};
  }

 private:
  void placeClearOfTheAnswer(const Manger1& m, const Qus1& answer, Vec2 fingertip, Vec2 half) {
    std::vector<learn::KeepClear> keep;
    constexpr float kNeeded = 100, kUseful = 8;
    for (const auto& ref : m.squares) {
      const Square1* cell = ref.get();
      if (!cell || cell->isHide) continue;
      const bool inAnswer = std::find(answer.ans.begin(), answer.ans.end(), cell->id) != answer.ans.end();
      keep.push_back({cell->gameObject().worldRect(), inAnswer ? kNeeded : kUseful});
    }
    for (const auto* part : {&m.stand_btn, &m.hint_panel})
      if (*part && (*part)->gameObject().activeInHierarchy())
        keep.push_back({(*part)->gameObject().worldRect(), kNeeded});
    // The hand, from a little above its fingertip down to its wrist.
    keep.push_back(
        {{fingertip.x - kHandSize / 2, fingertip.y - kHandSize - 18, kHandSize, kHandSize + 30}, kNeeded});
    // The balance and the level title draw over this overlay.
    keep.push_back({{-half.x, half.y - kTopClear, half.x * 2, kTopClear}, kNeeded * 10});
    const Vec2 size = card->rect().sizeDelta;
    const Vec2 at =
        learn::leastCoveringSpot(size, {-half.x + 8, -half.y + 8, half.x * 2 - 16, half.y * 2 - 16}, keep);
    card->rect().anchoredPosition = at;
  }

  static constexpr float kTopClear = 120;
  Ref<GameObject> found_;
  Ref<Manger1> crossword_;
  bool lookedForCrossword_ = false;
  int searches_ = 0;
};

struct Hint {
  const char* name;
  const char* title;
  // Lines broken by hand: each line is shaped on its own.
  const char* message;
  // Empty: no hand.
  const char* target;
  Vec2 fallback;
  // The crossword's letter step: the hand goes to the key with the next letter of the answer.
  bool aimAtNextLetter = false;
};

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
  pointer.hand = Ref<GameObject>(&hand);
}

GameObject& buildPanel(World& world, GameObject& root, const Hint& hint) {
  GameObject& panel = fill(world, hint.name, &root);
  auto& pointer = panel.addComponent<LearnPointer>();
  pointer.target = hint.target;
  pointer.fallback = hint.fallback;
  pointer.aimAtNextLetter = hint.aimAtNextLetter;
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
  return panel;
}

GameObject& buildOverlay(World& world, GameObject* parent) {
  GameObject& root = fill(world, "LearnMangerPref", parent);
  root.addComponent<Canvas>().sortingOrder = kLearnCanvasOrder;
  // The player presses the board through the hint.
  root.addComponent<CanvasGroup>().blocksRaycasts = false;
  auto& learn = root.addComponent<LearnManger>();

  // Targets are the scene objects named after the puzzle controllers' fields; the fallbacks are where
  // those controls stand in the puzzle scenes.
  const Hint hints[] = {
      {"type1panel1",
       "الكلمات المتقاطعة",
       "اختر سؤالاً بالضغط على\nأحد مربعات الشبكة",
       "panel_squares_base",
       {0, 60}},
      {"type1panel2",
       "الكلمات المتقاطعة",
       "اضغط على الحروف بالترتيب\nلتكتب الإجابة في المربعات",
       "stand_btn",
       {0, -300},
       true},
      {"type2panel",
       "أحرف مبعثرة",
       "اسحب إصبعك فوق الحروف\nلتكوّن الكلمات المخفية",
       "panel_btns_base",
       {0, -40}},
      {"type3panel", "توصيل الحروف", "صِل الحروف بعضها ببعض\nلتكوّن الكلمات", "", {0, -290}},
      {"type4panel",
       "أربع صور",
       "ما الكلمة التي تجمع الصور الأربع؟\nاضغط على الحروف لتكوّنها",
       "parent_btns",
       {0, -300}},
      {"type5panel", "تلميح", "حُلّ اللغز خطوة بخطوة\nواستعن بالتلميح عند الحاجة", "", {0, -290}},
      {"type6panel",
       "مقاطع أسئلة",
       "اختر المقاطع بالترتيب\nلتكوّن إجابة كل سؤال",
       "panel_btns_base",
       {0, -260}},
  };
  Ref<GameObject>* fields[] = {&learn.type1panel1, &learn.type1panel2, &learn.type2panel, &learn.type3panel,
                               &learn.type4panel,  &learn.type5panel,  &learn.type6panel};
  for (size_t i = 0; i < std::size(hints); ++i)
    *fields[i] = Ref<GameObject>(&buildPanel(world, root, hints[i]));
  return root;
}

}  // namespace

void registerLearnTemplate(World& world) {
  world.registerTemplate("LearnMangerPref", buildOverlay);
}
