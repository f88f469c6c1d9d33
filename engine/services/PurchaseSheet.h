// The local purchase service's payment sheet: a card rising from the bottom of the screen over everything
// else, with the product's title, its price, a buy button and a cancel button, and a line saying that the
// store is the local one (no money changes hands). It is kept across scene loads while it is up.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace engine::purchasing {

struct Product;

// The sheet's root, "purchase_sheet" (buttons "purchase_sheet/card/btn_buy" and ".../btn_cancel").
GameObject& buildPurchaseSheet(World& world, const Product& product, std::function<void()> buy,
                               std::function<void()> cancel);

}  // namespace engine::purchasing
