// The local purchase service's catalogue: what it sells, with Arabic titles and prices in one currency.
// Read from a JSON file (the game's is "game_data/store_catalogue"):
//   {"currency": "USD", "products": [{"id": "kesh_coin_100", "title": "...", "price": "0.99"}, ...]}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine::purchasing {

struct CatalogueEntry {
  std::string id;
  std::string title;
  std::string description;
  // As the price should read, without the currency: "0.99".
  std::string price;
  HURUF_JSON_MEMBERS(CatalogueEntry, id, title, description, price)
};

struct LocalCatalogue {
  // ISO 4217 code, written after each price.
  std::string currency = "USD";
  std::vector<CatalogueEntry> products;
  HURUF_JSON_MEMBERS(LocalCatalogue, currency, products)

  const CatalogueEntry* find(const std::string& id) const {
    for (const CatalogueEntry& e : products)
      if (e.id == id) return &e;
    return nullptr;
  }
};

}  // namespace engine::purchasing
