// A test helper: a store in a fresh temporary folder, given to the test's worlds, removed with its folder
// when the helper goes.
#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

class World;

class TemporaryPrefs {
 public:
  TemporaryPrefs();
  ~TemporaryPrefs();
  TemporaryPrefs(const TemporaryPrefs&) = delete;
  TemporaryPrefs& operator=(const TemporaryPrefs&) = delete;

  KeyValueStore& store() { return *store_; }
  // The player's settings, a file beside the progress.
  KeyValueStore& settingsStore() { return *settings_; }
  // Makes the store the world's Prefs, and the settings file its Settings.
  void attach(World& world);
  // The temporary folder, ending in a path separator.
  std::string directory() const { return directory_; }
  std::string path() const { return directory_ + "progress.db"; }
  std::string settingsPath() const { return directory_ + "settings.db"; }
  // Closes the store and opens its file again (as the game restarting would). A world attached before
  // keeps the old stores: attach the new world. References to the old store() are no longer valid.
  void reopen();

 private:
  std::string directory_;
  std::shared_ptr<KeyValueStore> store_;
  std::shared_ptr<KeyValueStore> settings_;
};

}  // namespace engine
