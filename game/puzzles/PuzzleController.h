// What every puzzle controller shares: the frame's colours and sprites, the sounds, the two hint buttons'
// calls, the frontier step's saved flags ("prefix" + index = 1) and the tutorial event.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class World;
struct Sprite;
}  // namespace engine

class Manger_base;
class SoundsManger;

namespace puzzle {

// The frame's colour or sprite by field; plain white (no sprite) when there is no frame.
engine::Color frameColor(engine::Color Manger_base::*field);
std::shared_ptr<const engine::Sprite> frameSprite(std::shared_ptr<const engine::Sprite> Manger_base::*field);
// Plays through the sound effects when they exist.
void withSounds(const std::function<void(SoundsManger&)>& play);

// Gives the frame's canvas the scene's camera, as each puzzle does when its scene starts.
void giveFrameCanvasTheCamera(engine::World& world);

// The hint buttons: pay `price` through the wallet (which gives the hint back through the registry), or
// offer a rewarded video. A controller calls them only when its hint has something to show.
void payForHint(int price);
void offerVideoHint();

// The saved state belongs to the frontier step only: the stored frontier equals the frame's now_step.
bool onFrontierStep(engine::World& world);
// On the frontier step, stores prefix + i = 1 for every index i in [0, count) where `isSet(i)`, all in one
// transaction; elsewhere does nothing.
void saveStepFlags(engine::World& world, std::string_view prefix, std::size_t count,
                   const std::function<bool(std::size_t)>& isSet);
// On the frontier step, calls `restore(i)` for every index i in [0, count) whose flag prefix + i is 1;
// elsewhere does nothing.
void restoreStepFlags(engine::World& world, std::string_view prefix, std::size_t count,
                      const std::function<void(std::size_t)>& restore);

// While a tutorial overlay runs, reports one event of the puzzle's tutorial type to it.
void learnEvent(engine::World& world, int tutorialType);

}  // namespace puzzle
