/*
 * Hands out a world's progress store, falling back to one in-memory store that later calls share.
 */
#include "engine/store/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

KeyValueStore& Prefs::store() {
  if (!store_) {
    store_ = KeyValueStore::openInMemory();
    log::info(
        "No store was given to this world, so progress is kept in memory only (the app gives one with "
        "Prefs::use).");
  }
  return *store_;
}

void Prefs::use(std::shared_ptr<KeyValueStore> store) {
  // References from earlier store() calls dangle once the old store's last owner lets go.
  store_ = std::move(store);
}

KeyValueStore& prefs(World& world) {
  return world.service<Prefs>().store();
}

}  // namespace engine
