// StoreFilesAhead: the store files already on the disk, opened on a thread of their own while the window
// makes its renderer (tens of milliseconds in the display driver), so that the first frame does not wait
// for each file's open and checks as well. A path with nothing on it gets a store in memory standing in
// for it: a first launch's store files are made after the first frame (NewStoreFiles). take() hands over
// what the thread opened; the stores are used on the taking thread from then on.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace engine {

class StoreFilesAhead {
 public:
  explicit StoreFilesAhead(std::vector<std::string> paths);
  // Waits for the thread; the stores no one took are closed.
  ~StoreFilesAhead();
  StoreFilesAhead(const StoreFilesAhead&) = delete;
  StoreFilesAhead& operator=(const StoreFilesAhead&) = delete;

  struct Taken {
    // Null when the path was not among those given, or was taken already.
    std::shared_ptr<KeyValueStore> store;
    // The path had no file: the store is in memory, standing in for it.
    bool standIn = false;
  };
  // The store opened for filePath (waiting for the thread if need be), once.
  Taken take(const std::string& filePath);

 private:
  using Opened = std::map<std::string, Taken>;
  std::future<Opened> opening_;
  Opened opened_;
};

}  // namespace engine
