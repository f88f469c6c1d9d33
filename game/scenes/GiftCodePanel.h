// The gift-code panel of the kept wallet: the field for the code, the refusal notice, the two social
// buttons and the waiting cover, driven by a CoinsCode on the wallet's object (which stays active while
// the panel comes and goes, so a check in flight is never cut short). `opener` is the buy-coins panel's
// gift-code button.
#pragma once

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

class CoinsCode;

CoinsCode& buildGiftCodePanel(engine::World& world, engine::GameObject& walletRoot, engine::Button& opener);
