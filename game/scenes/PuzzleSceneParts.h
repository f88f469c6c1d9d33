// The parts every puzzle scene shares: the top bar (tinted with the frame's top_panel colour, under the
// frame's level title and balance) with the way back to the map and the sound settings.
#pragma once

namespace engine {
class GameObject;
class Image;
class World;
}  // namespace engine

// The bar along the top edge, `height` units tall, and the back and settings buttons at its left end; returns the
// bar's image, so a controller can tint it.
engine::Image& buildPuzzleTopBar(engine::World& world, engine::GameObject& canvas, float height);
