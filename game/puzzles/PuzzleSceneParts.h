// The parts every puzzle scene shares: the top bar (tinted with the frame's top_panel colour, under the
// frame's level title and balance) with the way back to the map and the sound settings.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
struct AnimationClip;
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine

// The bar along the top edge, `height` units tall, and the back and settings buttons at its left end; returns
// the bar's image, so a controller can tint it.
engine::Image& buildPuzzleTopBar(engine::World& world, engine::GameObject& canvas, float height);

// A hint key, 60 units wide and `height` tall, centred at `centre` in its parent: its picture (an emoji code
// point) above its price, a coin and the number, or a caption such as "مجاناً" for the free one.
engine::Button& buildHintKey(engine::World& world, const std::string& name, engine::GameObject& parent,
                             engine::Vec2 centre, float height, const char* iconCodePoint,
                             const std::string& price, bool coin, std::function<void()> onClick);

// A wrong answer: the row shakes sideways a few times and settles at `rest` (its anchored position).
engine::AnimationClip shakeClip(engine::Vec2 rest);

// The small × in a square's upper corner that says a tap empties it; hidden until the square holds a letter
// that can be taken back.
engine::GameObject& buildTakeBackMark(engine::World& world, engine::GameObject& square, float side);
