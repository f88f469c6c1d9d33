#include "engine/store/NewStoreFiles.h"

#include <filesystem>

#include "engine/store/StoreFilesAhead.h"

namespace engine {

std::shared_ptr<KeyValueStore> NewStoreFiles::open(const std::string& filePath) {
  if (auto store = ahead_ ? ahead_->take(filePath) : nullptr) return store;
  std::error_code error;
  // Anything at the path (or a path that cannot be looked at) is left to open(), which reports it.
  if (!defer_ ||
      std::filesystem::symlink_status(filePath, error).type() != std::filesystem::file_type::not_found)
    return KeyValueStore::open(filePath);
  std::shared_ptr<KeyValueStore> store = KeyValueStore::openInMemory();
  waiting_.emplace_back(store, filePath);
  return store;
}

void NewStoreFiles::create() {
  defer_ = false;
  for (auto& [waiting, path] : std::exchange(waiting_, {}))
    if (auto store = waiting.lock()) store->moveOntoFile(path);
}

}  // namespace engine
