/*
 * Keeps one settings store per service, and falls back to memory without logging, unlike the
 * progress and purchase stores.
 */
#include "engine/store/Settings.h"

#include "engine/core/World.h"

namespace engine {

KeyValueStore& Settings::store() {
  if (!store_) store_ = KeyValueStore::openInMemory();
  return *store_;
}

void Settings::use(std::shared_ptr<KeyValueStore> store) {
  store_ = std::move(store);
}

KeyValueStore& settings(World& world) {
  return world.service<Settings>().store();
}

}  // namespace engine
