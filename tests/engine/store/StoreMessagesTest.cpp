// What the store says when something is wrong, each time in one line that keeps the cause: values in the
// file that the store never writes, a write refused inside a transaction, a file failing its integrity
// check, keys far too long to echo.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"

namespace engine {
namespace {

void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::vector<std::string> errorsIn(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  return errors;
}

TEST(StoreMessages, AValueTheStoreNeverWritesReadsAsTheDefaultWithOneLinePerKey) {
  struct Case {
    const char* sql;
    const char* found;
  };
  const std::vector<Case> cases = {
      {"UPDATE kv SET int_value = 'lots' WHERE key = 'n'", "holds a text where a whole number belongs"},
      {"UPDATE kv SET int_value = 1099511627776 WHERE key = 'n'",
       "the number 1099511627776, wider than 32 bits"},
      {"UPDATE kv SET int_value = 2.5 WHERE key = 'n'", "holds a fraction where a whole number belongs"},
      // A table of our shape but without our check on the kind, as another program might make it.
      {"DROP TABLE kv; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value "
       "INTEGER, text_value TEXT) WITHOUT ROWID; INSERT INTO kv VALUES ('n', 7, 3, NULL)",
       "holds a value of an unknown kind"},
      {"UPDATE kv SET text_value = NULL WHERE key = 't'", "holds no value where a text belongs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    TemporaryPrefs prefsForTest;
    prefsForTest.store().setInt("n", 3);
    prefsForTest.store().setString("t", "text");
    runSql(prefsForTest.path(), c.sql);
    prefsForTest.reopen();
    KeyValueStore& store = prefsForTest.store();
    LogCapture log;
    const bool number = std::string(c.sql).find("'n'") != std::string::npos;
    for (int read = 0; read < 3; ++read) {
      if (number)
        EXPECT_EQ(store.getInt("n", 42), 42);
      else
        EXPECT_EQ(store.getString("t", "fallback"), "fallback");
    }
    const auto errors = errorsIn(log);
    ASSERT_EQ(errors.size(), 1u) << "once per key, however often it is read";
    EXPECT_NE(errors[0].find(std::string("Key '") + (number ? "n" : "t") + "'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(c.found), std::string::npos) << errors[0];
    // Saved again, the key is the store's own once more.
    store.setInt("n", 4);
    store.setString("t", "again");
    EXPECT_EQ(store.getInt("n"), 4);
    EXPECT_EQ(store.getString("t"), "again");
  }
}

TEST(StoreMessages, AWriteRefusedInATransactionIsOneLineWithItsConsequence) {
  TemporaryPrefs prefsForTest;
  // Another writer of the file refuses keys longer than 100 bytes.
  runSql(prefsForTest.path(),
         "CREATE TRIGGER no_long_keys BEFORE INSERT ON kv WHEN length(NEW.key) > 100 BEGIN "
         "SELECT RAISE(ABORT, 'key too long'); END");
  KeyValueStore& store = prefsForTest.store();
  const std::string longKey(1 << 20, 'k');
  LogCapture log;
  EXPECT_FALSE(store.transaction([&] {
    store.setInt("first", 1);
    store.setInt(longKey, 2);
    store.setInt("third", 3);
    return true;
  }));
  EXPECT_FALSE(store.hasKey("first"));
  EXPECT_FALSE(store.hasKey("third"));
  const auto errors = errorsIn(log);
  ASSERT_EQ(errors.size(), 1u);
  for (const char* part : {"Could not save key 'kkkk", "(1048576 bytes)", "key too long",
                           "the transaction in progress is rolled back, and its later changes skipped"})
    EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in: " << errors[0].substr(0, 400);
  EXPECT_LT(errors[0].size(), 1000u);
}

// SQLite words an integrity problem over lines ("*** in database main ***" then the page); the line
// that reports the moved-aside file keeps both.
TEST(StoreMessages, AFailedIntegrityCheckIsReportedOnOneLineWithItsCause) {
  TemporaryPrefs prefsForTest;
  const std::string path = prefsForTest.directory() + "damaged.db";
  {
    auto store = KeyValueStore::open(path);
    for (int i = 0; i < 200; ++i)
      store->setString("level." + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  {
    // Scribble over the middle of a leaf page; the header stays valid, so only the check notices.
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 0, SEEK_END);
    const long page = std::ftell(file) / 4096 / 2;
    std::fseek(file, page * 4096 + 8, SEEK_SET);
    const std::string scribble(392, 'Z');
    std::fwrite(scribble.data(), 1, scribble.size(), file);
    std::fclose(file);
  }
  LogCapture log;
  auto store = KeyValueStore::open(path);
  ASSERT_FALSE(store->movedAsidePath().empty());
  const auto errors = errorsIn(log);
  ASSERT_EQ(errors.size(), 1u);
  const size_t at = errors[0].find("integrity check failed: *** in database main *** ");
  ASSERT_NE(at, std::string::npos) << errors[0];
  // The cause itself follows on the same line, then where the file went.
  const std::string cause = errors[0].substr(at + 50, 4);
  EXPECT_NE(cause.find_first_not_of(" )"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("moved it aside to"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
