// Writes the seed files of the store fuzz target into the folder given: progress as the game's own store
// writes it (numbers, texts, Arabic, many keys, a value deleted again), each a whole file closed cleanly.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

void write(const std::filesystem::path& file, const std::function<void(engine::KeyValueStore&)>& fill) {
  std::filesystem::remove(file);
  auto store = engine::KeyValueStore::open(file.string());
  fill(*store);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  write(folder / "empty.db", [](engine::KeyValueStore&) {});
  write(folder / "progress.db", [](engine::KeyValueStore& store) {
    store.transaction([&] {
      store.setInt("step", 37);
      store.setInt("coins", 240);
      store.setInt("follow", 1);
      store.setInt("countcodes", 2);
      store.setString("code0", "ABCDE");
      store.setString("code1", "كلمة");
      for (int i = 0; i < 12; ++i) store.setInt("square" + std::to_string(i), i % 2);
      return true;
    });
  });
  write(folder / "many.db", [](engine::KeyValueStore& store) {
    store.transaction([&] {
      for (int i = 0; i < 300; ++i)
        store.setString("text" + std::to_string(i), std::string(40, 'a' + i % 26));
      store.setInt("big", 2147483647);
      store.setInt("small", -2147483647 - 1);
      return true;
    });
    store.deleteKey("text7");
  });
  return 0;
}
