/*
 * Gives tests a pair of stores, progress and settings, that live in a fresh folder or, if none can
 * be made, in memory. An empty directory name marks the in-memory case, and both reopening and
 * cleaning up depend on it. The stores are shared with the worlds they are attached to.
 */
#include "engine/store/TemporaryPrefs.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"

namespace engine {

TemporaryPrefs::TemporaryPrefs() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "huruf-prefs-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the real folder
  // name.
  if (mkdtemp(pattern.data())) {
    directory_ = pattern + "/";
    store_ = KeyValueStore::open(path());
    settings_ = KeyValueStore::open(settingsPath());
  } else {
    log::error("No temporary folder could be made under '" + base.string() +
               "'; the test store is in memory.");
    store_ = KeyValueStore::openInMemory();
    settings_ = KeyValueStore::openInMemory();
  }
}

TemporaryPrefs::~TemporaryPrefs() {
  // Our hold on the stores is dropped before their folder is removed.
  store_.reset();
  settings_.reset();
  if (!directory_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }
}

void TemporaryPrefs::attach(World& world) {
  world.service<Prefs>().use(store_);
  world.service<Settings>().use(settings_);
}

void TemporaryPrefs::reopen() {
  // In-memory stores have no file to read back, so they are kept as they are.
  if (directory_.empty()) return;
  store_.reset();
  store_ = KeyValueStore::open(path());
  settings_.reset();
  settings_ = KeyValueStore::open(settingsPath());
}

}  // namespace engine
