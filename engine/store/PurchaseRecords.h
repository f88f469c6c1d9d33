// PurchaseRecords: the world's second key-value store, for what the game must remember about purchases
// (the transactions it has credited). It is a file of its own beside the progress store, so that the wipe
// of the progress at a frontier win cannot reach it. The app puts "purchases.db" in the data folder in
// place; a world that was given none keeps the records in memory (with one info line).
#pragma once

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

class World;

class PurchaseRecords {
 public:
  KeyValueStore& store();
  void use(std::shared_ptr<KeyValueStore> store) { store_ = std::move(store); }

 private:
  std::shared_ptr<KeyValueStore> store_;
};

// world.service<PurchaseRecords>().store().
KeyValueStore& purchaseRecords(World& world);

}  // namespace engine
