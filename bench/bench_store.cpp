// One durable write through the store against the same write done with bare SQLite calls on a file set
// up the same way (WAL, synchronous FULL), to show the store's own cost beside the disk sync that
// dominates both.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

std::string freshPath(const char* name) {
  fs::path dir = fs::temp_directory_path() / "huruf-bench-store";
  fs::create_directories(dir);
  fs::path file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  return file.string();
}

void BM_StoreSetInt(benchmark::State& state) {
  auto store = engine::KeyValueStore::open(freshPath("store.db"));
  int value = 0;
  for (auto _ : state) store->setInt("coins", ++value);
}
BENCHMARK(BM_StoreSetInt);

// Baseline: one prepared INSERT OR REPLACE, committed on its own like every store write.
void BM_BareSqliteInsert(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(freshPath("bare.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                   "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES ('coins', ?1)", -1, &insert, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_int(insert, 1, ++value);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteInsert);

}  // namespace
