// StoreFilesAhead: the store files already on the disk, opened on a thread of their own while the window
// makes its renderer (tens of milliseconds in the display driver), so that the first frame does not wait
// for each file's open and checks as well. A path with nothing on it is left alone: a first launch's
// stores are made after the first frame (NewStoreFiles). take() hands over what the thread opened; the
// stores are used on the taking thread from then on.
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

  // The store opened on filePath (waiting for the thread if need be), once; null when the path was not
  // among those given or had no file.
  std::shared_ptr<KeyValueStore> take(const std::string& filePath);

 private:
  using Opened = std::map<std::string, std::shared_ptr<KeyValueStore>>;
  std::future<Opened> opening_;
  Opened opened_;
};

}  // namespace engine
