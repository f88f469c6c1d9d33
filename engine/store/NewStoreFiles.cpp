#include "engine/store/NewStoreFiles.h"

#include <filesystem>

#include "engine/store/StoreFilesAhead.h"

namespace engine {

std::shared_ptr<KeyValueStore> NewStoreFiles::open(const std::string& filePath) {
  StoreFilesAhead::Taken ahead = ahead_ ? ahead_->take(filePath) : StoreFilesAhead::Taken{};
  if (ahead.store && !ahead.standIn) return ahead.store;
  std::error_code error;
  // Anything at the path (or a path that cannot be looked at) is left to open(), which reports it.
  const bool missing = ahead.store || std::filesystem::symlink_status(filePath, error).type() ==
                                          std::filesystem::file_type::not_found;
  if (!defer_ || !missing) return KeyValueStore::open(filePath);
  std::shared_ptr<KeyValueStore> store = ahead.store ? std::move(ahead.store) : KeyValueStore::openInMemory();
  waiting_.emplace_back(store, filePath);
  return store;
}

void NewStoreFiles::create() {
  defer_ = false;
  for (auto& [waiting, path] : std::exchange(waiting_, {}))
    if (auto store = waiting.lock()) store->moveOntoFile(path);
}

}  // namespace engine
