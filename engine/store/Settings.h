// Settings: the world's key-value store for the player's own choices (sound, music), a per-world service
// beside Prefs. It is a file of its own, so that nothing done to the progress store (the wipe at a
// frontier win) reaches it. A world that was given none keeps its settings in memory.
#pragma once

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

class World;

class Settings {
 public:
  // The store in use; the in-memory one is made on first use when none was put in place.
  KeyValueStore& store();
  void use(std::shared_ptr<KeyValueStore> store);

 private:
  std::shared_ptr<KeyValueStore> store_;
};

// The world's settings store: world.service<Settings>().store().
KeyValueStore& settings(World& world);

}  // namespace engine
