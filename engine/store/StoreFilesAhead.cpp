#include "engine/store/StoreFilesAhead.h"

#include <SDL.h>

#include <filesystem>
#include <utility>

namespace engine {

StoreFilesAhead::StoreFilesAhead(std::vector<std::string> paths)
    : opening_(std::async(std::launch::async, [paths = std::move(paths)] {
        Opened opened;
        for (const std::string& path : paths) {
          std::error_code error;
          // The same test as NewStoreFiles: anything at the path is open()'s to open or to report.
          if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
            opened[path] = {KeyValueStore::openInMemory(), true};
          else
            opened[path] = {KeyValueStore::open(path), false};
        }
        // SDL keeps a buffer for each thread that calls it (the log lines of a damaged store); a thread
        // SDL did not make frees its own.
        SDL_TLSCleanup();
        return opened;
      })) {}

StoreFilesAhead::~StoreFilesAhead() {
  if (opening_.valid()) opening_.wait();
}

StoreFilesAhead::Taken StoreFilesAhead::take(const std::string& filePath) {
  if (opening_.valid()) opened_ = opening_.get();
  auto found = opened_.find(filePath);
  if (found == opened_.end()) return {};
  Taken taken = std::move(found->second);
  opened_.erase(found);
  return taken;
}

}  // namespace engine
