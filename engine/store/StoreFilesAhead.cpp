#include "engine/store/StoreFilesAhead.h"

#include <filesystem>
#include <utility>

namespace engine {

StoreFilesAhead::StoreFilesAhead(std::vector<std::string> paths)
    : opening_(std::async(std::launch::async, [paths = std::move(paths)] {
        Opened opened;
        for (const std::string& path : paths) {
          std::error_code error;
          // The same test as NewStoreFiles: anything at the path is open()'s to open or to report.
          if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found)
            opened[path] = KeyValueStore::open(path);
        }
        return opened;
      })) {}

StoreFilesAhead::~StoreFilesAhead() {
  if (opening_.valid()) opening_.wait();
}

std::shared_ptr<KeyValueStore> StoreFilesAhead::take(const std::string& filePath) {
  if (opening_.valid()) opened_ = opening_.get();
  auto found = opened_.find(filePath);
  if (found == opened_.end()) return nullptr;
  std::shared_ptr<KeyValueStore> store = std::move(found->second);
  opened_.erase(found);
  return store;
}

}  // namespace engine
