// Prefs: the world's key-value store for the player's progress, a per-world service. The app puts the
// store on the per-user file in place, a test a temporary one (TemporaryPrefs). A world that was given none
// keeps its progress in memory (with one info line), so nothing it saves reaches a disk by accident.
#pragma once

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace engine {

class World;

class Prefs {
 public:
  // The store in use; the in-memory one is made on first use when none was put in place.
  KeyValueStore& store();
  // Shared, so the store outlives every object of the world that may still write to it when it ends.
  void use(std::shared_ptr<KeyValueStore> store);
  bool isSet() const { return store_ != nullptr; }

 private:
  std::shared_ptr<KeyValueStore> store_;
};

// The world's progress store: world.service<Prefs>().store().
KeyValueStore& prefs(World& world);

}  // namespace engine
