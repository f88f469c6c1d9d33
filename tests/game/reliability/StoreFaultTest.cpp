// The progress store's file damaged, blocked or starved in every way a phone can do it to a game. For each
// fault the game (a child process, so that it can be limited as a phone limits it) starts, keeps going
// (wins the frontier step, pays for a hint, opens the map), loses nothing that had been committed, and
// says what happened in one log line for each thing that went wrong.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "tests/TestFiles.h"
#include "tests/game/reliability/ChildProcess.h"
#include "tests/game/reliability/GameOnStore.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

using testfiles::readFile;
using testfiles::writeFile;

std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The progress the player had: frontier 6, 240 coins, the follow reward paid, two solved cells.
void writeProgress(engine::KeyValueStore& store) {
  store.setInt("step", 6);
  store.setInt("coins", 240);
  store.setInt("review", 0);
  store.setInt("follow", 1);
  store.setInt("square3", 1);
  store.setInt("square4", 1);
}

// The progress on the file, closed cleanly: all of it in the database itself, no log beside it.
void committedProgress(const std::string& file) {
  writeProgress(*engine::KeyValueStore::open(file));
}

// The progress on the file by a game that then died: the last changes are still in the write-ahead log
// beside it (with `padding` texts to make that log long).
void progressLeftInTheLog(const std::string& file, int padding = 0) {
  ChildProcess writer([&](Reporter&) {
    auto store = engine::KeyValueStore::open(file);
    writeProgress(*store);
    for (int i = 0; i < padding; ++i) store->setString("padding" + std::to_string(i), std::string(3000, 'p'));
    _exit(0);
    return 0;
  });
  writer.wait();
}

// What the game process reported: how its store opened, its start and end, and its error lines.
struct GameReport {
  int status = 0;
  bool inMemory = false;
  bool movedAside = false;
  int startStep = 0, startCoins = 0;
  int endStep = 0, endCoins = 0, endStored = 0;
  std::vector<std::string> errors;
};

// The shipped assets copied into a temporary folder anyone may read: a child that plays as an ordinary
// user cannot read the checkout when it sits in a folder only its owner may enter (root's home, mode 700).
class ReadableAssets {
 public:
  ReadableAssets() {
    std::string pattern = (fs::temp_directory_path() / "huruf-assets-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the assets");
    root_ = pattern;
    fs::copy(HURUF_SOURCE_DIR "/assets", root_, fs::copy_options::recursive);
    // Copies keep the checkout's modes, which a private umask may have made owner-only.
    const auto folder = fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write);
    const auto file =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(root_, folder);
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      fs::permissions(entry.path(), entry.is_directory() ? folder : file);
  }
  ~ReadableAssets() { fs::remove_all(root_); }
  ReadableAssets(const ReadableAssets&) = delete;
  ReadableAssets& operator=(const ReadableAssets&) = delete;

  std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

// The game on the file, in a child limited by `limit`: starts, wins the frontier step, pays 10 for a
// hint (in "Main", which has none to give), opens the map and plays a few seconds of it.
GameReport playGame(const std::string& file, const std::string& assets, const std::function<void()>& limit) {
  ChildProcess child([&](Reporter& report) {
    if (limit) limit();
    engine::LogCapture log;
    {
      GameOnStore game(file, assets);
      report.line("open " + std::to_string(game.store().inMemory()) + " " +
                  std::to_string(!game.store().movedAsidePath().empty()));
      const int step = game.store().getInt("step", 1);
      report.line("start " + std::to_string(step) + " " + std::to_string(game.wallet().coins));
      game.frame().now_step = step;
      game.frame().won();
      game.wallet().removeCoins(10);
      game.world.loadScene("Map");
      game.world.advanceSeconds(1);
      report.line("end " + std::to_string(game.store().getInt("step", 1)) + " " +
                  std::to_string(game.wallet().coins) + " " +
                  std::to_string(game.store().getInt("coins", 100)));
    }
    for (const engine::LogLine& line : log.lines())
      if (line.level == engine::LogLevel::Error) report.line("error " + line.text);
    return 0;
  });
  GameReport out;
  for (const std::string& line : child.remainingLines()) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "open")
      in >> out.inMemory >> out.movedAside;
    else if (word == "start")
      in >> out.startStep >> out.startCoins;
    else if (word == "end")
      in >> out.endStep >> out.endCoins >> out.endStored;
    else if (word == "error")
      out.errors.push_back(line.substr(6));
    else
      ADD_FAILURE() << "the game reported: " << line;
  }
  out.status = child.wait();
  return out;
}

// The player's progress as the store holds it now, checked by SQLite first.
struct Held {
  std::string integrity;
  int step = 0, coins = 0, follow = 0;
  std::set<std::string> keys;
};

Held heldIn(const std::string& file) {
  Held held;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      held.integrity = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close_v2(db);
  auto store = engine::KeyValueStore::open(file);
  held.step = store->getInt("step", 1);
  held.coins = store->getInt("coins", 100);
  held.follow = store->getInt("follow", 0);
  for (const std::string& key : store->keys()) held.keys.insert(key);
  return held;
}

// The file moved aside by the game, found by its documented name.
std::string movedAsideFile(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("progress.db.corrupt-") &&
        !entry.path().filename().string().ends_with("-wal") &&
        !entry.path().filename().string().ends_with("-shm"))
      return entry.path().string();
  return {};
}

// A player who is nobody in particular: with the test run as root, permissions would not stop a write.
void asAnOrdinaryUser() {
  if (::geteuid() != 0) return;
  if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(90);
}

struct StoreFault {
  const char* name;
  // Leaves the data folder as the fault has it.
  std::function<void(const std::string& folder, const std::string& file)> make;
  // In the game's process, before it starts: what the phone limits.
  std::function<void(const std::string& folder)> limit;
  // The error lines the game logs: one for each thing that went wrong.
  int errorLines;
  // Whether the game's writes reach a store (a file or, when none can be used, memory).
  bool writesLand;
  // After the game: nothing committed was lost.
  std::function<void(const std::string& folder, const std::string& file, const GameReport& game)> check;
};

// The fault left the progress where it was: the game started from it and its win landed on it.
void progressKeptAndWon(const std::string&, const std::string& file, const GameReport& game) {
  EXPECT_EQ(game.startStep, 6);
  EXPECT_EQ(game.startCoins, 240);
  const Held held = heldIn(file);
  EXPECT_EQ(held.integrity, "ok");
  EXPECT_EQ(held.step, 7);
  EXPECT_EQ(held.follow, 1);
  EXPECT_GE(held.coins, 240 + 10 - 10);
  EXPECT_LE(held.coins, 240 + 29 - 10);
  EXPECT_EQ(held.keys, (std::set<std::string>{"coins", "follow", "review", "step"}));
}

// The game could not use the file, so it played a fresh game; the damaged file is kept as it was.
std::function<void(const std::string&, const std::string&, const GameReport&)> keptAside(
    std::shared_ptr<std::string> original) {
  return [original](const std::string& folder, const std::string& file, const GameReport& game) {
    EXPECT_TRUE(game.movedAside);
    EXPECT_EQ(game.startStep, 1);
    const std::string aside = movedAsideFile(folder);
    ASSERT_FALSE(aside.empty()) << "no progress.db.corrupt-* beside the store";
    if (original) {
      EXPECT_EQ(readFile(aside), *original) << "the damaged file was changed";
    }
    EXPECT_EQ(heldIn(file).step, 2) << "the fresh store did not keep the game's own win";
  };
}

std::vector<StoreFault> storeFaults() {
  auto garbage = std::make_shared<std::string>(randomBytes(5000, 7));
  auto truncated = std::make_shared<std::string>();
  return {
      {"random bytes in place of the file",
       [=](const std::string&, const std::string& file) { writeFile(file, *garbage); },
       {},
       1,
       true,
       keptAside(garbage)},
      {"the file cut short",
       [=](const std::string&, const std::string& file) {
         committedProgress(file);
         *truncated = readFile(file).substr(0, 4096 + 1000);
         writeFile(file, *truncated);
       },
       {},
       1,
       true,
       keptAside(truncated)},
      {"a folder in place of the file",
       [](const std::string&, const std::string& file) { fs::create_directories(file + "/inside"); },
       {},
       1,
       true,
       [](const std::string& folder, const std::string& file, const GameReport& game) {
         keptAside(nullptr)(folder, file, game);
         EXPECT_TRUE(fs::is_directory(movedAsideFile(folder) + "/inside"));
       }},
      {"garbage in the write-ahead log beside a whole file",
       [](const std::string&, const std::string& file) {
         committedProgress(file);
         writeFile(file + "-wal", randomBytes(3000, 8));
       },
       {},
       0,
       true,
       progressKeptAndWon},
      {"garbage in the shared-memory index while the progress is in the log",
       [](const std::string&, const std::string& file) {
         progressLeftInTheLog(file);
         writeFile(file + "-shm", randomBytes(32768, 9));
       },
       {},
       0,
       true,
       progressKeptAndWon},
      {"a text where the balance belongs",
       [](const std::string&, const std::string& file) {
         committedProgress(file);
         runSql(file, "UPDATE kv SET int_value = 'lots' WHERE key = 'coins'");
       },
       {},
       1,
       true,
       [](const std::string&, const std::string& file, const GameReport& game) {
         EXPECT_EQ(game.startStep, 6);
         EXPECT_EQ(game.startCoins, 100) << "the default balance";
         EXPECT_EQ(heldIn(file).step, 7);
         EXPECT_EQ(heldIn(file).follow, 1);
       }},
      {"a frontier beyond 32 bits",
       [](const std::string&, const std::string& file) {
         committedProgress(file);
         runSql(file, "UPDATE kv SET int_value = 1099511627776 WHERE key = 'step'");
       },
       {},
       1,
       true,
       [](const std::string&, const std::string& file, const GameReport& game) {
         EXPECT_EQ(game.startStep, 1) << "the default frontier";
         EXPECT_EQ(game.startCoins, 240);
         EXPECT_EQ(heldIn(file).step, 2);
         EXPECT_EQ(heldIn(file).follow, 1);
       }},
      {"a read-only folder",
       [](const std::string& folder, const std::string& file) {
         committedProgress(file);
         fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       [](const std::string&) { asAnOrdinaryUser(); }, 1, true,
       [](const std::string& folder, const std::string& file, const GameReport& game) {
         fs::permissions(folder, fs::perms::owner_all);
         fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_TRUE(game.inMemory) << "the game kept its progress in memory";
         EXPECT_EQ(game.startStep, 6);
         EXPECT_EQ(game.startCoins, 240);
         EXPECT_EQ(game.endStep, 7) << "the game kept going in memory";
         const Held held = heldIn(file);
         EXPECT_EQ(held.step, 6);
         EXPECT_EQ(held.coins, 240);
         EXPECT_EQ(held.keys.size(), 6u);
       }},
      {"a full disk", [](const std::string&, const std::string& file) { progressLeftInTheLog(file, 12); },
       [](const std::string& folder) {
         // Nothing the game writes may grow a file past its size now: every write finds the disk full.
         signal(SIGXFSZ, SIG_IGN);
         const auto size = static_cast<rlim_t>(fs::file_size(folder + "progress.db-wal"));
         const rlimit limit{size, size};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       2, false,
       [](const std::string&, const std::string& file, const GameReport& game) {
         EXPECT_EQ(game.startStep, 6);
         EXPECT_EQ(game.endStep, 6) << "the win could not be kept";
         const Held held = heldIn(file);
         EXPECT_EQ(held.integrity, "ok");
         EXPECT_EQ(held.step, 6);
         EXPECT_EQ(held.coins, 240);
         EXPECT_EQ(held.keys.size(), 6u + 12u);
       }},
  };
}

TEST(ReliabilityStoreFaults, TheGameStartsKeepsGoingAndLosesNothingCommitted) {
  const ReadableAssets assets;
  for (const StoreFault& fault : storeFaults()) {
    SCOPED_TRACE(fault.name);
    engine::TemporaryPrefs scratch;
    // The data folder, open to the ordinary user some rows play as.
    const std::string folder = scratch.directory() + "data/";
    fs::create_directories(folder);
    fs::permissions(scratch.directory(), fs::perms::all);
    fs::permissions(folder, fs::perms::all);
    const std::string file = folder + "progress.db";
    fault.make(folder, file);
    const GameReport game = playGame(file, assets.path(), [&] {
      if (fault.limit) fault.limit(folder);
    });
    ASSERT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0) << describeStatus(game.status);
    if (fault.writesLand) {
      EXPECT_EQ(game.endCoins, game.endStored) << "the wallet and the store disagree";
    }
    std::string lines;
    for (const std::string& line : game.errors) lines += "\n  " + line;
    EXPECT_EQ(static_cast<int>(game.errors.size()), fault.errorLines) << "the game logged:" << lines;
    fault.check(folder, file, game);
  }
}

}  // namespace
}  // namespace reliability
