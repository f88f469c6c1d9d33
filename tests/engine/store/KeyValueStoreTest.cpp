#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/NewStoreFiles.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreFilesAhead.h"
#include "engine/store/TemporaryPrefs.h"

namespace engine {
namespace {

using namespace std::string_literals;

using Value = std::variant<int, std::string>;

struct Entry {
  // A std::string, so a key can hold a zero byte. The s suffix in the table below matters for
  // this: "with\0zero"s is 9 bytes long, while the bare literal would end after "with".
  std::string key;
  // The alternative held here picks the setter and getter used for the entry, so a text must be a
  // std::string and a number an int.
  Value value;
};

// Keys that must stay exact: SQL-looking text (values go through bound parameters, never into SQL),
// Arabic, an embedded zero byte, the empty key; values at the ends of the 32-bit range and odd texts.
const std::vector<Entry> kEntries = {
    {"coins", 250},
    {"max", INT_MAX},
    {"min", INT_MIN},
    {"zero", 0},
    {"", 7},
    {"'; DROP TABLE kv; --", "still here"s},
    {"كلمة_المستوى", "مرحبا بالعالم"s},
    {"with\0zero"s, "value\0with zero"s},
    {"empty text", ""s},
    {"long text", std::string(100000, 'x')},
    {"key with spaces and \"quotes\"", -42},
};

void setEntry(KeyValueStore& store, const Entry& entry) {
  if (auto* number = std::get_if<int>(&entry.value))
    store.setInt(entry.key, *number);
  else
    store.setString(entry.key, std::get<std::string>(entry.value));
}

// Reads the entry through both getters, since a key has one kind at a time and the other getter
// must give its default. The defaults 12345 and "fallback" occur nowhere in kEntries, so a stored
// 0 or empty text cannot be mistaken for a missing key.
void expectEntry(const KeyValueStore& store, const Entry& entry) {
  SCOPED_TRACE("key '" + entry.key + "'");
  EXPECT_TRUE(store.hasKey(entry.key));
  if (auto* number = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.getInt(entry.key, 12345), *number);
    // The other kind reads as the default (and is logged: the game never reads a key as both).
    EXPECT_EQ(store.getString(entry.key, "fallback"), "fallback");
  } else {
    EXPECT_EQ(store.getString(entry.key, "fallback"), std::get<std::string>(entry.value));
    EXPECT_EQ(store.getInt(entry.key, 12345), 12345);
  }
}

TEST(KeyValueStore, ValuesSurviveReopen) {
  LogCapture log;
  TemporaryPrefs prefsForTest;
  for (const Entry& entry : kEntries) setEntry(prefsForTest.store(), entry);
  prefsForTest.reopen();
  KeyValueStore& store = prefsForTest.store();
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  for (const Entry& entry : kEntries) expectEntry(store, entry);

  std::vector<std::string> expectedKeys;
  for (const Entry& entry : kEntries) expectedKeys.push_back(entry.key);
  std::sort(expectedKeys.begin(), expectedKeys.end());
  EXPECT_EQ(store.keys(), expectedKeys);
  EXPECT_EQ(store.path(), prefsForTest.directory() + "progress.db");
  EXPECT_FALSE(store.inMemory());
  EXPECT_TRUE(store.movedAsidePath().empty());
}

// A first launch's stores start in memory and reach their files once create() runs, every value exact, and
// keep writing to them after; a file already there opens at once.
TEST(NewStoreFiles, StoresMadeBeforeTheirFilesReachThemWithEveryValue) {
  LogCapture log;
  TemporaryPrefs folder;
  const std::string fresh = folder.directory() + "first/progress.db";
  NewStoreFiles files;
  files.deferCreation();
  auto store = files.open(fresh);
  auto existing = files.open(folder.directory() + "progress.db");
  EXPECT_TRUE(store->inMemory());
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_FALSE(existing->inMemory());
  for (const Entry& entry : kEntries) setEntry(*store, entry);

  files.create();
  EXPECT_EQ(store->path(), fresh);
  store->setInt("after the first frame", 5);
  // No longer deferring: a missing file is made at once.
  EXPECT_FALSE(files.open(folder.directory() + "later.db")->inMemory());
  // Before the reads below, which read each key as the other kind too (and log that on purpose).
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  for (const Entry& entry : kEntries) expectEntry(*store, entry);
  store.reset();
  auto reopened = KeyValueStore::open(fresh);
  for (const Entry& entry : kEntries) expectEntry(*reopened, entry);
  EXPECT_EQ(reopened->getInt("after the first frame"), 5);
}

// The window opens the files already there while it makes itself: each is handed over once, with its
// values and still on its file; a missing one gets a store in memory that waits for its file as before.
TEST(NewStoreFiles, StoresOpenedAheadAreTakenOnceAndMissingOnesStillWaitForTheirFiles) {
  TemporaryPrefs folder;
  const std::string existing = folder.directory() + "settings.db";
  const std::string missing = folder.directory() + "first/progress.db";
  KeyValueStore::open(existing)->setInt("music", 0);
  StoreFilesAhead ahead({existing, missing});
  NewStoreFiles files;
  files.deferCreation();
  files.takeOpenedFrom(&ahead);
  auto settings = files.open(existing);
  auto progress = files.open(missing);
  EXPECT_EQ(settings->path(), existing);
  EXPECT_EQ(settings->getInt("music", 1), 0);
  EXPECT_TRUE(progress->inMemory());
  EXPECT_EQ(ahead.take(existing).store, nullptr) << "handed over once";
  EXPECT_EQ(ahead.take(folder.directory() + "other.db").store, nullptr) << "not among those asked for";
  files.takeOpenedFrom(nullptr);
  files.create();
  EXPECT_EQ(progress->path(), missing);
  // The store taken writes to its file as one opened here would.
  settings->setInt("music", 1);
  settings.reset();
  EXPECT_EQ(KeyValueStore::open(existing)->getInt("music", 0), 1);
}

TEST(NewStoreFiles, AFileThatCannotBeMadeLeavesTheStoreInMemoryWithItsValues) {
  LogCapture log;
  TemporaryPrefs folder;
  // A plain file stands where the store's folder would go.
  const std::string blocker = folder.directory() + "blocker";
  std::ofstream(blocker) << "x";
  NewStoreFiles files;
  files.deferCreation();
  auto store = files.open(blocker + "/progress.db");
  store->setInt("coins", 40);
  files.create();
  EXPECT_TRUE(store->inMemory());
  EXPECT_EQ(store->getInt("coins"), 40);
  store->setInt("coins", 41);
  EXPECT_EQ(store->getInt("coins"), 41);
}

TEST(KeyValueStore, MissingKeysReadAsDefaults) {
  auto store = KeyValueStore::openInMemory();
  EXPECT_FALSE(store->hasKey("level"));
  EXPECT_EQ(store->getInt("level"), 0);
  EXPECT_EQ(store->getInt("level", -3), -3);
  EXPECT_EQ(store->getString("name"), "");
  EXPECT_EQ(store->getString("name", "player"), "player");
  EXPECT_TRUE(store->keys().empty());
  EXPECT_TRUE(store->inMemory());
  EXPECT_TRUE(store->path().empty());
}

TEST(KeyValueStore, SettingReplacesValueOfEitherKind) {
  auto store = KeyValueStore::openInMemory();
  store->setString("slot", "text");
  EXPECT_EQ(store->getInt("slot", 9), 9);  // a key holding a text reads as the int default
  store->setInt("slot", 3);
  EXPECT_EQ(store->getInt("slot", 9), 3);
  EXPECT_EQ(store->getString("slot", "none"), "none");
  store->setInt("slot", 4);
  EXPECT_EQ(store->getInt("slot"), 4);
  store->setString("slot", "again");
  EXPECT_EQ(store->getString("slot"), "again");
  // Four writes of alternating kinds leave a single key: a write replaces the old value and does
  // not add a second one beside it.
  EXPECT_EQ(store->keys(), std::vector<std::string>{"slot"});
}

// A row of the other kind (an edited or damaged file: "coins" holding a text) is as bad as a value of
// someone else's making: read as the default and said once per key, not at every read.
TEST(KeyValueStore, AValueOfTheOtherKindReadsAsTheDefaultAndIsLoggedOncePerKey) {
  auto store = KeyValueStore::openInMemory();
  store->setString("coins", "250");
  store->setInt("code0", 7);
  LogCapture log;
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(store->getInt("coins", 100), 100);
    EXPECT_EQ(store->getString("code0", "none"), "none");
  }
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find("'coins'"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("a text where a whole number belongs"), std::string::npos);
  EXPECT_NE(log.lines()[1].text.find("a whole number where a text belongs"), std::string::npos);
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
  TemporaryPrefs prefsForTest;
  KeyValueStore& store = prefsForTest.store();
  store.setInt("a", 1);
  store.setString("b", "two");
  store.setInt("c", 3);
  store.deleteKey("b");
  // Deleting a key that was never set must leave the others alone, as the key list below confirms.
  store.deleteKey("never set");
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_EQ(store.getString("b", "gone"), "gone");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));

  store.deleteAll();
  EXPECT_TRUE(store.keys().empty());
  // Reopening shows that the deletion reached the file and not just the open store.
  prefsForTest.reopen();
  EXPECT_TRUE(prefsForTest.store().keys().empty());
  prefsForTest.store().setInt("a", 5);
  EXPECT_EQ(prefsForTest.store().getInt("a"), 5);
}

// The store as it was before a transaction, to compare with after a rollback.
std::vector<std::pair<std::string, std::string>> snapshot(const KeyValueStore& store) {
  std::vector<std::pair<std::string, std::string>> rows;
  // Both getters go into each row, so a change of kind shows as well as a change of value:
  // coins=100 gives "100|<int>" and name=player gives "-2147483648|player". A stored INT_MIN and a
  // stored text "<int>" would look alike, so tests comparing snapshots should avoid both.
  for (const std::string& key : store.keys())
    rows.emplace_back(key, std::to_string(store.getInt(key, INT_MIN)) + "|" + store.getString(key, "<int>"));
  return rows;
}

class KeyValueStoreTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    store().setInt("coins", 100);
    store().setString("name", "player");
    store().setInt("level", 3);
    // Has to come after the three writes, or every rollback comparison would be made against an
    // incomplete store.
    before = snapshot(store());
  }
  // Asks prefsForTest each time and keeps no reference, so calls made after a reopen reach the
  // current store.
  KeyValueStore& store() { return prefsForTest.store(); }

  TemporaryPrefs prefsForTest;
  std::vector<std::pair<std::string, std::string>> before;
};

TEST_F(KeyValueStoreTransaction, CommitKeepsEveryChange) {
  EXPECT_TRUE(store().transaction([&] {
    store().setInt("coins", 50);
    store().setInt("hints", 2);
    store().deleteKey("level");
    return true;
  }));
  // The commit is judged from the file, through a reopened store.
  prefsForTest.reopen();
  EXPECT_EQ(store().getInt("coins"), 50);
  EXPECT_EQ(store().getInt("hints"), 2);
  EXPECT_FALSE(store().hasKey("level"));
}

TEST_F(KeyValueStoreTransaction, RollbackLeavesNothingChanged) {
  EXPECT_FALSE(store().transaction([&] {
    store().setInt("coins", 0);
    store().setString("name", "other");
    store().setInt("new", 1);
    store().deleteKey("level");
    // A full wipe in the middle of the body is the hardest case to undo: the rollback must bring
    // back coins, name and level, and drop the key written after the wipe.
    store().deleteAll();
    store().setInt("after delete-all", 1);
    // Inside the transaction its own changes are visible.
    EXPECT_EQ(store().keys(), std::vector<std::string>{"after delete-all"});
    return false;
  }));
  EXPECT_EQ(snapshot(store()), before);
  // The first comparison covers the open store, the second what the file holds.
  prefsForTest.reopen();
  EXPECT_EQ(snapshot(store()), before);
}

TEST_F(KeyValueStoreTransaction, ExceptionFromBodyRollsBackAndPropagates) {
  // The return type is spelled out because the body only throws; without it the lambda would
  // return void and give no commit decision.
  EXPECT_THROW(store().transaction([&]() -> bool {
    store().deleteAll();
    throw std::runtime_error("game code failed");
  }),
               std::runtime_error);
  EXPECT_EQ(snapshot(store()), before);
  // The store is usable afterwards: a new transaction starts and commits.
  EXPECT_TRUE(store().transaction([&] {
    store().setInt("coins", 1);
    return true;
  }));
  EXPECT_EQ(store().getInt("coins"), 1);
}

TEST_F(KeyValueStoreTransaction, NestedCallsJoinTheOuterTransaction) {
  // An inner rollback undoes only the inner changes; the outer still commits its own.
  EXPECT_TRUE(store().transaction([&] {
    store().setInt("coins", 90);
    EXPECT_FALSE(store().transaction([&] {
      store().setInt("coins", 0);
      store().deleteAll();
      return false;
    }));
    // Inside the outer body coins went from 100 to 90, then to 0 and was wiped by the inner one;
    // undoing the inner part must return to 90, not to the 100 from before the outer transaction.
    EXPECT_EQ(store().getInt("coins"), 90);
    EXPECT_TRUE(store().transaction([&] {
      store().setInt("hints", 1);
      return true;
    }));
    return true;
  }));
  EXPECT_EQ(store().getInt("coins"), 90);
  EXPECT_EQ(store().getInt("hints"), 1);
  EXPECT_EQ(store().getString("name"), "player");

  // An inner commit is undone when the outer rolls back.
  before = snapshot(store());
  EXPECT_FALSE(store().transaction([&] {
    EXPECT_TRUE(store().transaction([&] {
      store().setInt("coins", 1);
      return true;
    }));
    // The inner body returned true, but its coins=1 depends on the outer result, so coins must be
    // back at 90 afterwards.
    return false;
  }));
  EXPECT_EQ(snapshot(store()), before);
}

// Another process (here a second connection) holding the write lock: writes fail with a logged cause and
// never throw; a transaction that cannot start does not run its body; everything works once it lets go.
TEST_F(KeyValueStoreTransaction, BusyFileIsLoggedNotThrown) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefsForTest.path().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without needing a write first.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // With no waiting time the refused write fails immediately; otherwise the test would sit through
  // the timeout.
  store().setBusyTimeout(std::chrono::milliseconds(0));

  LogCapture log;
  store().setInt("coins", 1);
  EXPECT_TRUE(log.containsError("Could not save key 'coins'"));
  EXPECT_TRUE(log.containsError("locked"));
  EXPECT_TRUE(log.containsError("Another process holds the store file"));
  // Set only by the body, so it tells a transaction that never started from one that ran and was
  // rolled back.
  bool ran = false;
  EXPECT_FALSE(store().transaction([&] {
    ran = true;
    return true;
  }));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.containsError("Could not start a transaction"));
  EXPECT_EQ(store().getInt("coins"), 100);  // reading still works while another holds the write lock

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The same store object must write again once the lock is gone, with no reopening.
  store().setInt("coins", 2);
  EXPECT_EQ(store().getInt("coins"), 2);
}

TEST(KeyValueStore, OpenCreatesMissingFolders) {
  TemporaryPrefs prefsForTest;
  std::string path = prefsForTest.directory() + "a/b/progress.db";
  {
    // The inner scope closes this store before the file is opened a second time.
    auto store = KeyValueStore::open(path);
    store->setInt("x", 1);
    EXPECT_EQ(store->path(), path);
  }
  EXPECT_EQ(KeyValueStore::open(path)->getInt("x"), 1);
}

TEST(Prefs, EachWorldHasItsOwnStoreAndWithoutOneKeepsProgressInMemory) {
  LogCapture log;
  World first;
  KeyValueStore& fallback = prefs(first);
  EXPECT_TRUE(fallback.inMemory());
  // The second call must return the same object, or progress written through one call would be
  // lost to the next. Two calls have been made by the time the log is counted, so the notice may
  // appear only once.
  EXPECT_EQ(&prefs(first), &fallback);
  EXPECT_EQ(log.count("No store was given to this world"), 1);
  fallback.setInt("coins", 5);

  World second;
  EXPECT_FALSE(prefs(second).hasKey("coins")) << "worlds share no store";
}

TEST(Prefs, TemporaryPrefsAttachesAndReopensOnTheSameFile) {
  // Declared outside the block so that the path is still known after temporary is destroyed, when
  // the folder must be gone.
  std::string directory;
  {
    TemporaryPrefs temporary;
    directory = temporary.directory();
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    {
      // This world ends before the reopen, so no world is left attached to the store being closed.
      World world;
      temporary.attach(world);
      EXPECT_EQ(&prefs(world), &temporary.store());
      prefs(world).setInt("coins", 5);
    }
    temporary.reopen();
    World restarted;
    temporary.attach(restarted);
    EXPECT_EQ(prefs(restarted).getInt("coins"), 5);
  }
  EXPECT_FALSE(std::filesystem::exists(directory));
}

// setenv for one test, restored after it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may not stay
    // valid once the variable changes.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; a string literal does.
  const char* name_;
  // Empty means the variable was not set at all, which the destructor restores with unsetenv. A
  // variable set to an empty text is a different case and is set back to that.
  std::optional<std::string> old_;
};

TEST(DataDirectory, OverrideAndPlatformFolderAreCreated) {
  TemporaryPrefs prefsForTest;
  std::string chosen = prefsForTest.directory() + "chosen/folder";
  EXPECT_EQ(dataDirectory(chosen), chosen + "/");
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  EXPECT_EQ(defaultStorePath(chosen), chosen + "/progress.db");

  // Back to the platform's per-user folder, which on Linux follows XDG_DATA_HOME.
  ScopedEnvironment xdg("XDG_DATA_HOME", prefsForTest.directory() + "xdg");
  std::string platform = dataDirectory();
  // rfind with position 0 can match only at the start, so a result of 0 means the path begins with
  // the xdg folder.
  EXPECT_EQ(platform.rfind(prefsForTest.directory() + "xdg/", 0), 0u) << platform;
  EXPECT_NE(platform.find("huruf"), std::string::npos);
  EXPECT_EQ(platform.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(platform));
}

}  // namespace
}  // namespace engine
