// A test helper: a store in a fresh temporary folder made the process-wide prefs for one test's lifetime.
#pragma once

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Opens a store in a new temporary folder and makes it prefs(); on destruction restores the prefs that were
// set before and removes the folder with everything in it.
class TemporaryPrefs {
 public:
  TemporaryPrefs();
  ~TemporaryPrefs();
  TemporaryPrefs(const TemporaryPrefs&) = delete;
  TemporaryPrefs& operator=(const TemporaryPrefs&) = delete;

  KeyValueStore& store() { return *store_; }
  // The temporary folder, ending in a path separator.
  std::string directory() const { return directory_; }
  std::string path() const { return directory_ + "progress.db"; }
  // Closes the store and opens its file again (as the game restarting would), keeping it the prefs.
  // References to the old store() are no longer valid.
  void reopen();

 private:
  std::string directory_;
  std::unique_ptr<KeyValueStore> store_;
  KeyValueStore* previous_ = nullptr;
};

}  // namespace engine
