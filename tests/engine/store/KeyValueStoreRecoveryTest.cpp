// A damaged store file must never stop the game: it is kept aside byte for byte, the error logged, and a
// fresh store used in its place.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "tests/TestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testfiles::readFile;
using testfiles::writeFile;

// The bytes of a real store file with several pages of progress in it, closed cleanly (no log beside it).
std::string healthyStoreBytes(const std::string& directory) {
  std::string path = directory + "healthy.db";
  {
    auto store = KeyValueStore::open(path);
    for (int i = 0; i < 200; ++i)
      store->setString("level." + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = readFile(path);
  fs::remove(path);
  return bytes;
}

// Opens bytes as a store and checks the whole recovery: file moved aside intact under the documented name,
// an error naming both files, and a fresh, working, persistent store at the old path.
void expectRecovered(const std::string& directory, const std::string& bytes) {
  std::string path = directory + "damaged.db";
  writeFile(path, bytes);
  LogCapture log;
  std::string aside;
  {
    auto store = KeyValueStore::open(path);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), path);
    aside = store->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(std::regex_match(aside, std::regex(std::regex_replace(path, std::regex("[.]"), "\\.") +
                                                   "\\.corrupt-[0-9]{8}T[0-9]{6}Z(-[0-9]+)?")))
        << aside;
    EXPECT_TRUE(store->keys().empty());
    store->setInt("coins", 7);
  }
  EXPECT_EQ(readFile(aside), bytes);
  EXPECT_TRUE(log.containsError("'" + path + "'"));
  EXPECT_TRUE(log.containsError("moved it aside to '" + aside + "'"));
  EXPECT_TRUE(log.containsError("started a fresh store"));

  log.clear();
  auto reopened = KeyValueStore::open(path);
  EXPECT_EQ(reopened->getInt("coins"), 7);
  EXPECT_TRUE(reopened->movedAsidePath().empty());
  EXPECT_FALSE(log.containsError(""));
}

TEST(KeyValueStoreRecovery, GarbageBytesAreMovedAside) {
  TemporaryPrefs prefsForTest;
  std::mt19937 random(1234);
  std::string garbage(10000, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  expectRecovered(prefsForTest.directory(), garbage);
}

TEST(KeyValueStoreRecovery, TextFileIsMovedAside) {
  TemporaryPrefs prefsForTest;
  expectRecovered(prefsForTest.directory(), "coins=250\nlevel=3\n");
}

TEST(KeyValueStoreRecovery, TruncatedDatabaseIsMovedAside) {
  TemporaryPrefs prefsForTest;
  std::string healthy = healthyStoreBytes(prefsForTest.directory());
  ASSERT_GT(healthy.size(), 4u * 4096);
  // Cut mid-way, just past the first page, and inside the header.
  for (size_t size : {healthy.size() / 2, size_t{4096 + 100}, size_t{60}}) {
    SCOPED_TRACE("truncated to " + std::to_string(size) + " bytes");
    expectRecovered(prefsForTest.directory(), healthy.substr(0, size));
    fs::remove(prefsForTest.directory() + "damaged.db");
  }
}

TEST(KeyValueStoreRecovery, DamagedPageFailsTheIntegrityCheck) {
  TemporaryPrefs prefsForTest;
  std::string damaged = healthyStoreBytes(prefsForTest.directory());
  // Scribble over the middle of a leaf page; the header stays valid, so only the check can notice.
  size_t page = damaged.size() / 4096 / 2;
  for (size_t i = page * 4096 + 8; i < page * 4096 + 400; ++i) damaged[i] = static_cast<char>(0x5a);
  expectRecovered(prefsForTest.directory(), damaged);
}

TEST(KeyValueStoreRecovery, ForeignDatabaseWithOurTableNameIsMovedAside) {
  TemporaryPrefs prefsForTest;
  std::string path = prefsForTest.directory() + "foreign.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  expectRecovered(prefsForTest.directory(), readFile(path));
}

TEST(KeyValueStoreRecovery, StaleLogTravelsWithTheDamagedFile) {
  TemporaryPrefs prefsForTest;
  std::string path = prefsForTest.directory() + "damaged.db";
  writeFile(path, "not a database at all");
  writeFile(path + "-wal", "a log that must not be replayed into the fresh store");
  auto store = KeyValueStore::open(path);
  ASSERT_FALSE(store->movedAsidePath().empty());
  EXPECT_EQ(readFile(store->movedAsidePath() + "-wal"),
            "a log that must not be replayed into the fresh store");
  store->setInt("coins", 1);
  EXPECT_EQ(store->getInt("coins"), 1);
}

TEST(KeyValueStoreRecovery, SecondRecoveryInTheSameSecondKeepsTheFirst) {
  TemporaryPrefs prefsForTest;
  std::string path = prefsForTest.directory() + "damaged.db";
  writeFile(path, "first damaged file");
  std::string first = KeyValueStore::open(path)->movedAsidePath();
  writeFile(path, "second damaged file");
  std::string second = KeyValueStore::open(path)->movedAsidePath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(readFile(first), "first damaged file");
  EXPECT_EQ(readFile(second), "second damaged file");
}

TEST(KeyValueStoreRecovery, FolderInTheWayIsMovedAside) {
  TemporaryPrefs prefsForTest;
  std::string path = prefsForTest.directory() + "damaged.db";
  fs::create_directories(path + "/inside");
  LogCapture log;
  auto store = KeyValueStore::open(path);
  ASSERT_FALSE(store->movedAsidePath().empty());
  EXPECT_TRUE(fs::is_directory(store->movedAsidePath() + "/inside"));
  EXPECT_TRUE(log.containsError("moved it aside"));
  store->setInt("coins", 1);
  EXPECT_EQ(KeyValueStore::open(path)->getInt("coins"), 1);
}

TEST(KeyValueStoreRecovery, UnusableFolderFallsBackToMemory) {
  TemporaryPrefs prefsForTest;
  // A file where the store's folder should be: nothing can be created under it.
  writeFile(prefsForTest.directory() + "blocker", "a file, not a folder");
  std::string path = prefsForTest.directory() + "blocker/progress.db";
  LogCapture log;
  auto store = KeyValueStore::open(path);
  EXPECT_TRUE(store->inMemory());
  EXPECT_TRUE(log.containsError("'" + path + "'"));
  EXPECT_TRUE(log.containsError("kept in memory"));
  store->setInt("coins", 3);
  EXPECT_EQ(store->getInt("coins"), 3);
  EXPECT_EQ(readFile(prefsForTest.directory() + "blocker"), "a file, not a folder");
}

// Whatever bytes the file holds, opening it and using the store neither crashes nor loses the game:
// random bytes, and a real store file with random bytes changed (which mostly keeps a valid header, so it
// reaches deeper into the file's structure).
TEST(KeyValueStoreRecovery, RandomBytesNeverCrash) {
  TemporaryPrefs prefsForTest;
  std::string healthy = healthyStoreBytes(prefsForTest.directory());
  std::string path = prefsForTest.directory() + "fuzz.db";
  std::mt19937 random(20240611);
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    if (round % 2 == 0) {
      bytes.resize(random() % 9000);
      for (char& c : bytes) c = static_cast<char>(random());
    } else {
      bytes = healthy;
      for (int flips = 1 + static_cast<int>(random() % 16); flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    writeFile(path, bytes);
    auto store = KeyValueStore::open(path);
    store->getString("level.3");
    store->keys();
    store->setInt("coins", round);
    EXPECT_EQ(store->getInt("coins"), round);
    store->deleteAll();
    if (!store->movedAsidePath().empty()) {
      EXPECT_EQ(readFile(store->movedAsidePath()), bytes);
    }
  }
}

}  // namespace
}  // namespace engine
