/*
 * Runs the won panel's show as a routine: play starts it, celebrate holds the card back behind the
 * burst and then brings in the dim, and settle puts the panel back as built. settle also runs from
 * onDisable, so a panel hidden midway is not left with an invisible card or a dim at zero. A
 * prompt given to showOnceCardIsUp waits in afterCard_ until settle releases it.
 */
#include "game/Script_main/WonCelebration.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/CoinsManger.h"

namespace {

engine::CanvasGroup& groupOf(engine::GameObject& object) {
  auto* group = object.getComponent<engine::CanvasGroup>();
  return group ? *group : object.addComponent<engine::CanvasGroup>();
}

constexpr double kFrame = 1.0 / 60;
constexpr double kDimSeconds = 0.2;

}  // namespace

void WonCelebration::play(int coins) {
  if (reward) reward->setActive(coins > 0);
  if (txt_reward) txt_reward->text = gainText(coins);
  // A second call starts over: two routines at once would both drive the dim and the card.
  stopAllRoutines();
  startRoutine(celebrate());
}

engine::Routine WonCelebration::celebrate() {
  celebrating_ = true;
  // The board stays in full view under the light until the card comes.
  setDim(0);
  if (card) groupOf(card->gameObject()).alpha = 0;
  if (burst) {
    burst->gameObject().setActive(true);
    // The glow, its rays and sparks, each from its start.
    for (engine::Animation* part : burst->gameObject().getComponentsInChildren<engine::Animation>())
      part->play();
  }
  // Adds up the pauses asked for, not clock time: after the 0.35 s burst, about 99 steps of 1/60 s
  // reach the 2 s limit.
  double waited = 0;
  co_await engine::seconds(kBurstSeconds);
  waited += kBurstSeconds;
  while (waited < kLongestWait && CoinsManger::instance && CoinsManger::instance->countingUp()) {
    co_await engine::seconds(kFrame);
    waited += kFrame;
  }
  if (card) card->play("show");
  // About 12 steps of 1/60 s. The loop ends before share 1; settle sets the full value.
  for (double t = 0; t < kDimSeconds; t += kFrame) {
    setDim(static_cast<float>(t / kDimSeconds));
    world().requestFrame();
    co_await engine::seconds(kFrame);
  }
  settle();
}

void WonCelebration::showOnceCardIsUp(engine::GameObject& panel) {
  if (!celebrating_) return panel.setActive(true);
  // One place only: a later panel replaces the one waiting.
  afterCard_ = engine::Ref<engine::GameObject>(&panel);
}

void WonCelebration::setDim(float share) {
  if (!dim) return;
  // Negative means not taken yet. Each share multiplies this stored alpha and not the current one,
  // so calls do not compound: built at 0.6, a share of 0.5 gives 0.3 each time.
  if (dimAlpha_ < 0) dimAlpha_ = dim->color.a;
  dim->color.a = dimAlpha_ * share;
}

void WonCelebration::onDisable() {
  settle();
}

void WonCelebration::settle() {
  celebrating_ = false;
  setDim(1);
  if (card) {
    // Stopped first, so that a running clip cannot write over the alpha and scale set next.
    card->stop();
    groupOf(card->gameObject()).alpha = 1;
    card->gameObject().rect().localScale = {1, 1};
  }
  if (burst) burst->gameObject().setActive(false);
  // Also when the panel goes before its card came: the prompt was promised by the win.
  showWaitingPanel();
}

void WonCelebration::showWaitingPanel() {
  if (!afterCard_) return;
  afterCard_->setActive(true);
  afterCard_ = nullptr;
}
