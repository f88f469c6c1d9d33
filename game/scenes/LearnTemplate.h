// The tutorial overlay's template ("LearnMangerPref"): one overlay holding every puzzle kind's panels, each
// kind building its own (PuzzleKind::buildTutorial) from the panel below. A panel is a card with a title and
// a message, and a hand that points at the control the card talks about.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/scenes/CardPlacement.h"

namespace engine {
class World;
}

/* Registers it as "LearnMangerPref"; its panels start inactive. */
void registerLearnTemplate(engine::World& world);

// One panel of a kind's tutorial.
struct LearnHint {
  const char* name;
  const char* title;
  // Lines broken by hand: each line is shaped on its own.
  const char* message;
  // The scene object the hand points at (the puzzle scenes name their objects after their controller's
  // fields); empty: no hand.
  const char* target;
  // Where that control stands in the puzzle's scene, while the scene has none.
  engine::Vec2 fallback;
};

// Points the panel's hand at the control it talks about: the scene object named `target`, or `fallback`
// while there is none. The card stands beside that control, towards the middle of the screen, so that it
// hides neither the control nor the far side of the board (the pictures, the clue). A kind whose panel
// follows its board more closely overrides aim and placeCard.
class LearnPointer : public engine::Component {
 public:
  std::string target;
  engine::Vec2 fallback;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> card;

  static constexpr float kHandSize = 88;
  // The balance and the level title at the top draw over the overlay.
  static constexpr float kTopClear = 120;

 protected:
  void lateUpdate() override;
  // Once the target has been looked for: may move the spot (`area`) and the fingertip (`point`) in it.
  virtual void aim(engine::Rect& /*area*/, engine::Vec2& /*point*/) {}
  // Places the card itself and says so; false leaves it to the default beside the control.
  virtual bool placeCard(engine::Vec2 /*fingertip*/, engine::Vec2 /*halfScreen*/) { return false; }
  // The scene object named `target`, once found.
  engine::GameObject* targetFound() const;
  // Aims at key `k` of `keys` (the spot the key, the fingertip its middle) when it is there and shown.
  template <class Key>
  static void aimAtKey(const std::vector<engine::Ref<Key>>& keys, int k, engine::Rect& area,
                       engine::Vec2& point) {
    if (k < 0 || static_cast<size_t>(k) >= keys.size() || !keys[static_cast<size_t>(k)]) return;
    engine::GameObject& key = keys[static_cast<size_t>(k)]->gameObject();
    if (!key.activeInHierarchy()) return;
    area = key.worldRect();
    point = area.center();
  }
  // Puts the card where it hides the least of `keep`, never the hand nor the top bars (the balance and the
  // level title draw over the overlay). What a player must see to follow the card weighs `kNeeded`.
  void placeCardClearOf(std::vector<learn::KeepClear> keep, engine::Vec2 fingertip, engine::Vec2 half);
  static constexpr float kNeeded = 100, kUseful = 8;
  // Below the top bars, the notch's inset included.
  float topClear() const;
  // What the hand covers with its fingertip at `fingertip`.
  engine::Rect handArea(engine::Vec2 fingertip) const;

 private:
  engine::Ref<engine::GameObject> found_;
  // The hand hangs over its control, pointing down (the control is too low for it to hang under).
  bool handDown_ = false;
  int searches_ = 0;
};

// A hidden panel of the overlay with the pointer Pointer (a LearnPointer or a kind's own).
engine::GameObject& learnPanelObject(engine::World& world, engine::GameObject& overlay,
                                     const LearnHint& hint);
void buildLearnPanel(engine::World& world, engine::GameObject& panel, LearnPointer& pointer,
                     const LearnHint& hint);
template <class Pointer = LearnPointer>
engine::GameObject& buildLearnPanel(engine::World& world, engine::GameObject& overlay,
                                    const LearnHint& hint) {
  engine::GameObject& panel = learnPanelObject(world, overlay, hint);
  buildLearnPanel(world, panel, panel.addComponent<Pointer>(), hint);
  return panel;
}

// A kind's tutorial of one panel per hint, shown in this order.
std::vector<engine::GameObject*> buildLearnPanels(engine::World& world, engine::GameObject& overlay,
                                                  const std::vector<LearnHint>& hints);
