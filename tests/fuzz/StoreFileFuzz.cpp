// The progress store's file as a phone may leave it: the input is the whole file. Whatever it holds, the
// store opens (the file itself, a fresh one beside a moved-aside copy, or memory), reads every key,
// writes and commits, and never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied after each input and removed at the end; in memory when the
// system has such a folder, since the store syncs every write to the disk.
struct Folder {
  fs::path path;
  Folder() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "huruf-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::string file = (folder.path / "progress.db").string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    auto store = engine::KeyValueStore::open(file);
    for (const std::string& key : store->keys()) {
      (void)store->getInt(key, -1);
      (void)store->getString(key, "none");
    }
    store->transaction([&] {
      store->setInt("step", store->getInt("step", 1) + 1);
      store->setString("code0", "ABCDE");
      return true;
    });
    store->deleteKey("review");
  }
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder.path, ignored))
    fs::remove_all(entry.path(), ignored);
  return 0;
}
