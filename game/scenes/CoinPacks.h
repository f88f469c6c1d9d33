// The coin packs of the buy-coins panel: the store object on the wallet's object and the three pack
// buttons (each with its coins and its price), plus a restore button on the platforms that have one.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The packs' lower edge on the card: the card's other rows (restore, offers, close) stand under it.
inline constexpr float kPacksBottom = -16;

// `owner` carries the store object (the kept wallet's object); the buttons go under `card` at the top.
// Returns the restore button, or null where the platform has none.
engine::GameObject* buildCoinPacks(engine::World& world, engine::GameObject& card, engine::GameObject& owner);
