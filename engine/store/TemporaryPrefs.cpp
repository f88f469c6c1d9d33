#include "engine/store/TemporaryPrefs.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

TemporaryPrefs::TemporaryPrefs() : previous_(prefsIfSet()) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "huruf-prefs-XXXXXX").string();
  if (mkdtemp(pattern.data())) {
    directory_ = pattern + "/";
    store_ = KeyValueStore::open(path());
  } else {
    log::error("No temporary folder could be made under '" + base.string() + "'; the test store is in memory.");
    store_ = KeyValueStore::openInMemory();
  }
  setPrefs(store_.get());
}

TemporaryPrefs::~TemporaryPrefs() {
  setPrefs(previous_);
  store_.reset();
  if (!directory_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }
}

void TemporaryPrefs::reopen() {
  if (directory_.empty()) return;
  setPrefs(previous_);
  store_.reset();
  store_ = KeyValueStore::open(path());
  setPrefs(store_.get());
}

}  // namespace engine
