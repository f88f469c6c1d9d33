// WonCelebration: the look of a won level on the frame's won panel. When the frame ends a level (won) the
// panel is shown at once, as before; this only changes what the player sees of it: first a burst of light
// over the solved board while the reward counts up on the balance, then the dimmed screen and the card
// with the reward on it. A panel shown any other way looks as it is built.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class WonCelebration : public engine::Component {
 public:
  // The panel's own dimming of the screen, its card, the burst over the board (its children play their own
  // clips as it shows) and the card's reward line.
  engine::Ref<engine::Image> dim;
  engine::Ref<engine::Animation> card;
  engine::Ref<engine::Animation> burst;
  engine::Ref<engine::GameObject> reward;
  engine::Ref<engine::Text> txt_reward;

  // The burst lasts at least this long before the card comes, and the card never waits longer than the
  // second figure for a count-up (a balance that cannot count, a paused wallet).
  static constexpr double kBurstSeconds = 0.35;
  static constexpr double kLongestWait = 2.0;

  // Plays the celebration on the panel just shown; `coins` is the reward paid (0 on a replay).
  void play(int coins);
  bool celebrating() const { return celebrating_; }
  // Shows `panel` once the card is up (at once when nothing is celebrating): a prompt over the burst would
  // hide the moment it interrupts.
  void showOnceCardIsUp(engine::GameObject& panel);

 protected:
  void onDisable() override;

 private:
  engine::Routine celebrate();
  void setDim(float share);
  // Back to the panel as built.
  void settle();
  void showWaitingPanel();
  // The dim's alpha as built, taken at the first change.
  float dimAlpha_ = -1;
  bool celebrating_ = false;
  engine::Ref<engine::GameObject> afterCard_;
};
