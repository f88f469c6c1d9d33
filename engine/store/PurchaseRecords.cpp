/*
 * Makes the fallback store on first request, so use() must come before it: a later use() does not
 * carry over records already written there.
 */
#include "engine/store/PurchaseRecords.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

KeyValueStore& PurchaseRecords::store() {
  if (!store_) {
    store_ = KeyValueStore::openInMemory();
    log::info(
        "No purchase records store was given to this world, so they are kept in memory only (the app gives "
        "one with PurchaseRecords::use).");
  }
  return *store_;
}

KeyValueStore& purchaseRecords(World& world) {
  return world.service<PurchaseRecords>().store();
}

}  // namespace engine
