// NewStoreFiles: on a first launch, the store files that do not exist yet are made after the first frame
// is on the screen rather than before it (making a file, its table and its log costs a few disk syncs
// each). While deferring, a store whose file is missing starts in memory and moves onto its new file,
// with whatever was written meanwhile, when create() runs; the window calls it right after its first
// present, before any input is handled. A store whose file exists opens on it at once, as always.
// Without deferCreation() (headless runs, tests) every store opens on its file at once. A store the window
// opened ahead of the session (StoreFilesAhead) is taken from there instead. One per world:
// world.service<NewStoreFiles>().
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreFilesAhead;

class NewStoreFiles {
 public:
  void deferCreation() { defer_ = true; }
  // While set, open() takes the stores opened there first; null stops it (the caller owns `ahead`).
  void takeOpenedFrom(StoreFilesAhead* ahead) { ahead_ = ahead; }
  // The store on filePath, or, while deferring and with no file there yet, an in-memory one waiting for it.
  std::shared_ptr<KeyValueStore> open(const std::string& filePath);
  // Puts every waiting store on its file; from now on stores open on their files at once.
  void create();
  bool waiting() const { return !waiting_.empty(); }

 private:
  bool defer_ = false;
  StoreFilesAhead* ahead_ = nullptr;
  std::vector<std::pair<std::weak_ptr<KeyValueStore>, std::string>> waiting_;
};

}  // namespace engine
