/*
 * Gives puzzle controllers access to the frame, sounds, wallet and ads that tolerates their
 * absence: a call then returns a default or does nothing. The saved flags share one gate,
 * onFrontierStep, so a replay of an earlier step neither reads nor overwrites the flags of the
 * frontier step, whose keys carry no step number.
 */
#include "game/puzzles/PuzzleController.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Script_main/AdsManger.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/LearnManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StoredKeys.h"

namespace puzzle {

// The field is passed as a pointer to member, so one function serves any colour of the frame, for
// example frameColor(&Manger_base::red).
engine::Color frameColor(engine::Color Manger_base::*field) {
  const Manger_base* frame = Manger_base::instance.get();
  return frame ? frame->*field : engine::Color::white();
}

std::shared_ptr<const engine::Sprite> frameSprite(std::shared_ptr<const engine::Sprite> Manger_base::*field) {
  const Manger_base* frame = Manger_base::instance.get();
  return frame ? frame->*field : nullptr;
}

void withSounds(const std::function<void(SoundsManger&)>& play) {
  if (SoundsManger::instance) play(*SoundsManger::instance);
}

void giveFrameCanvasTheCamera(engine::World& world) {
  if (Manger_base* frame = Manger_base::instance.get(); frame && frame->canvas)
    frame->canvas->worldCamera = engine::Ref<engine::Camera>(world.findObjectOfType<engine::Camera>());
}

void payForHint(int price) {
  if (CoinsManger::instance) CoinsManger::instance->removeCoins(price);
}

void offerVideoHint() {
  if (AdsManger::instance) AdsManger::instance->showVideo();
}

// Without a frame this is false, so flags are then neither saved nor restored.
bool onFrontierStep(engine::World& world) {
  const Manger_base* frame = Manger_base::instance.get();
  return frame && stored::frontier(world) == frame->now_step;
}

namespace {

// The prefix "square" and index 12 give the key "square12".
std::string flagKey(std::string_view prefix, std::size_t index) {
  return std::string(prefix) + std::to_string(index);
}

}  // namespace

void saveStepFlags(engine::World& world, std::string_view prefix, std::size_t count,
                   const std::function<bool(std::size_t)>& isSet) {
  if (!onFrontierStep(world)) return;
  engine::KeyValueStore& store = engine::prefs(world);
  // Only set flags are written. An index that is not set keeps whatever the store holds, so saving
  // cannot clear a flag.
  store.transaction([&] {
    for (std::size_t i = 0; i < count; ++i)
      if (isSet(i)) store.setInt(flagKey(prefix, i), 1);
    return true;
  });
}

void restoreStepFlags(engine::World& world, std::string_view prefix, std::size_t count,
                      const std::function<void(std::size_t)>& restore) {
  if (!onFrontierStep(world)) return;
  const engine::KeyValueStore& store = engine::prefs(world);
  for (std::size_t i = 0; i < count; ++i)
    if (store.getInt(flagKey(prefix, i), 0) == 1) restore(i);
}

// The scene is searched for the overlay only while isLearnMood is on, which spares ordinary
// presses the search.
void learnEvent(engine::World& world, int tutorialType) {
  const Manger_base* frame = Manger_base::instance.get();
  if (!frame || !frame->isLearnMood) return;
  if (auto* overlay = world.findObjectOfType<LearnManger>()) overlay->learn(tutorialType);
}

}  // namespace puzzle
