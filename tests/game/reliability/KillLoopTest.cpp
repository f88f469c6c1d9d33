// The game killed with SIGKILL at random moments while it plays: a crossword at the frontier, a letter
// hint paid from the wallet, the answers, the win. After every kill the store file passes SQLite's
// integrity check and opens as it was left; the frontier has not skipped; the win in progress is either
// whole (frontier advanced, level state wiped, reward paid) or absent; the hint in progress either took
// its coins or did not. A revealed letter is saved with the next right answer, not on its own, so a kill
// between the payment and that answer costs the coins without the letter: the game's own rule.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "tests/game/crossword/CrosswordSolver.h"
#include "tests/game/reliability/ChildProcess.h"
#include "tests/game/reliability/GameOnStore.h"
#include "tests/game/reliability/Rounds.h"

namespace reliability {
namespace {

using Clock = std::chrono::steady_clock;

// The first cell of the level not solved yet; null when every cell is.
Square1* firstOpenCell(Manger1& level) {
  for (const Qus1& question : level.w.qus)
    for (int index : question.ans)
      if (Square1* cell = level.squares.at(static_cast<size_t>(index)).get(); cell && !cell->isSquareSolve)
        return cell;
  return nullptr;
}

// The child: the frontier level again and again. Reports "ready" once the game has started, "winning" as
// the last answer completes a level, then "won STEP COINS" with the stored frontier and balance; "error
// ..." and a status when the game itself went wrong.
int playUntilKilled(const std::string& path, Reporter& report) {
  // The game's log goes nowhere but this hook: the crossword's "won !!" comes just before the frame's
  // win, and is reported as "winning" so that some kills can be aimed at the win itself.
  SDL_LogSetOutputFunction(
      [](void* reporter, int, SDL_LogPriority, const char* message) {
        if (std::string_view(message) == "won !!") static_cast<Reporter*>(reporter)->line("winning");
      },
      &report);
  GameOnStore game(path);
  game.frame().total_step_count = 1 << 30;
  report.line("ready");
  for (;;) {
    const int step = game.store().getInt("step", 1);
    if (!game.openCrossword(step)) {
      report.line("error step " + std::to_string(step) + " did not open");
      return 3;
    }
    Manger1& level = *game.world.findObjectOfType<Manger1>();
    if (Square1* cell = firstOpenCell(level)) {
      cell->Click();
      game.world.advanceFrames(1);
      level.useCoins(Manger1::letterHintPrice);
      game.world.advanceFrames(1);
    }
    if (game.world.findObjectOfType<Manger1>()) {
      const CrosswordSolve solve = solveCrossword(game.world);
      if (!solve.failure.empty()) {
        report.line("error step " + std::to_string(step) + ": " + solve.failure);
        return 4;
      }
    }
    const int stored = game.store().getInt("coins", 100);
    if (game.store().getInt("step", 1) != step + 1 || game.wallet().coins != stored) {
      report.line("error step " + std::to_string(step) + " won, but the store holds step " +
                  std::to_string(game.store().getInt("step", 1)) + " and " + std::to_string(stored) +
                  " coins for a wallet of " + std::to_string(game.wallet().coins));
      return 5;
    }
    report.line("won " + std::to_string(step + 1) + " " + std::to_string(stored));
  }
}

struct Progress {
  int step = 1;
  int coins = 100;
};

// What SQLite itself says of the file, before the game's store gets to open (and perhaps move) it.
std::string integrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close_v2(db);
  return answer;
}

// Where the kills landed, for the summary.
struct Landings {
  int noCoinsMoved = 0;
  int afterAPaidHint = 0;
  int afterAWholeWin = 0;
};

// Checks the file a kill left against the last state the child confirmed, and returns what it holds.
Progress expectWholeOrAbsent(const std::string& path, const Progress& confirmed, Landings& landings) {
  EXPECT_EQ(integrityOf(path), "ok");
  auto store = engine::KeyValueStore::open(path);
  EXPECT_FALSE(store->inMemory());
  EXPECT_EQ(store->movedAsidePath(), "") << "the killed game's file was found damaged";
  const Progress found{store->getInt("step", 1), store->getInt("coins", 100)};
  if (found.step == confirmed.step) {
    // No win committed: the hint took exactly its price, or nothing.
    EXPECT_TRUE(found.coins == confirmed.coins || found.coins == confirmed.coins - Manger1::letterHintPrice)
        << found.coins << " coins after " << confirmed.coins;
    (found.coins == confirmed.coins ? landings.noCoinsMoved : landings.afterAPaidHint)++;
  } else if (found.step == confirmed.step + 1) {
    // The win in progress is whole: the wipe left the four kept keys, and the reward (10 to 29) is paid,
    // after the level's hint (10) or without one (a level whose cells were all restored solved has
    // none to buy: it is won as it opens).
    const auto keys = store->keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"coins", "follow", "review", "step"}));
    const int gained = found.coins - confirmed.coins;
    EXPECT_TRUE(gained >= 10 - Manger1::letterHintPrice && gained <= 29)
        << "a win that moved the balance by " << gained;
    ++landings.afterAWholeWin;
  } else {
    ADD_FAILURE() << "the frontier went from " << confirmed.step << " to " << found.step;
  }
  return found;
}

// Reads the child's reports: the confirmed progress after each win. False (with a failure) when the
// child reported its own error.
bool readReports(const std::vector<std::string>& lines, Progress& confirmed, int& wins) {
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "won") {
      Progress next;
      in >> next.step >> next.coins;
      EXPECT_EQ(next.step, confirmed.step + 1) << "the frontier skipped";
      confirmed = next;
      ++wins;
    } else if (word != "ready" && word != "winning") {
      ADD_FAILURE() << "the game reported: " << line;
      return false;
    }
  }
  return true;
}

TEST(ReliabilityKillLoop, WinsAndPaidHintsKilledAtRandomAreWholeOrAbsent) {
  engine::TemporaryPrefs folder;
  const std::string path = folder.directory() + "killed.db";
  Progress confirmed;
  int wins = 0;

  // A first run, not killed at random: how long the game takes to start and to win twice. The kills
  // are drawn over that span, so they land in the start, in levels, in payments and in wins alike.
  Landings landings;
  // A first run, not killed at random, times the game: its start, a level from its opening to its win,
  // and a win from its last answer to its report. The kills are drawn over those spans in turn.
  Clock::duration start{}, level{}, win{};
  {
    const auto forked = Clock::now();
    ChildProcess child([&](Reporter& report) { return playUntilKilled(path, report); });
    std::string line;
    Clock::time_point wonFirst, winning;
    while (wins < 2 && child.nextLine(line)) {
      const auto now = Clock::now();
      if (line == "ready") start = now - forked;
      if (line == "winning") winning = now;
      if (!readReports({line}, confirmed, wins)) break;
      if (line.starts_with("won")) win = std::max(win, now - winning);
      if (wins == 1 && wonFirst == Clock::time_point{}) wonFirst = now;
    }
    level = Clock::now() - wonFirst;
    child.killNow();
    ASSERT_TRUE(readReports(child.remainingLines(), confirmed, wins));
    child.wait();
    ASSERT_GE(wins, 2) << "the game did not win twice";
    confirmed = expectWholeOrAbsent(path, confirmed, landings);
  }

  std::mt19937 random(20240917);
  auto drawn = [&](Clock::duration span) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(span).count();
    return std::chrono::microseconds(random() % static_cast<unsigned>(std::max<long long>(micros, 1)));
  };
  // Waits for the child's line `awaited`, keeping what came before it; false when the child ended first.
  auto awaitLine = [](ChildProcess& child, const std::string& awaited, std::vector<std::string>& lines) {
    std::string line;
    while (child.nextLine(line)) {
      lines.push_back(line);
      if (line == awaited) return true;
    }
    return false;
  };
  const int runs = rounds(60, 600);
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ChildProcess child([&](Reporter& report) { return playUntilKilled(path, report); });
    std::vector<std::string> lines;
    switch (run % 4) {
      case 0:
        std::this_thread::sleep_for(drawn(start));
        break;
      case 1:
        if (awaitLine(child, "ready", lines)) std::this_thread::sleep_for(drawn(3 * level));
        break;
      default:
        // Into the win: its advance, its wipe, its reward, and a little after.
        if (awaitLine(child, "winning", lines)) std::this_thread::sleep_for(drawn(2 * win));
        break;
    }
    child.killNow();
    for (const std::string& line : child.remainingLines()) lines.push_back(line);
    const int status = child.wait();
    ASSERT_TRUE(readReports(lines, confirmed, wins));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << describeStatus(status);
    confirmed = expectWholeOrAbsent(path, confirmed, landings);
    if (HasFailure()) return;
  }
  std::printf("%d kills: %d with no coins moved, %d after a paid hint, %d after a whole win; %d wins\n", runs,
              landings.noCoinsMoved, landings.afterAPaidHint, landings.afterAWholeWin, wins);
}

}  // namespace
}  // namespace reliability
