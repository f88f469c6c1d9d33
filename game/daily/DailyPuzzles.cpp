/*
 * Reads the daily pool, checks its puzzles and picks one by date. The parsed file is not kept:
 * PoolVerdict holds, for each world, whether the pool is usable, and loadDailyPool parses the file
 * again when a puzzle is wanted. A pool given to useDailyPool sits in the same verdict and goes
 * before the file. puzzleFor needs only a pool and a store, and writes to the store when a date
 * becomes an intro date.
 */
#include "game/daily/DailyPuzzles.h"

#include <algorithm>

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/puzzles/connect_letters/ConnectValidation.h"
#include "game/puzzles/connect_letters/DailyKeys.h"

namespace {

constexpr const char* kPoolPath = "game_data/daily_puzzles";

struct PoolVerdict {
  std::optional<bool> usable;
  // A test's own pool in place of the shipped file.
  std::optional<DailyPool> given;
};

// Stops at the first faulty puzzle and names it by list, index from 0 and id, as in "days[4] 'id':
// fault".
std::string listFault(const std::vector<web_item3>& puzzles, const char* list) {
  for (size_t i = 0; i < puzzles.size(); ++i)
    if (std::string fault = levelFault(puzzles[i]); !fault.empty())
      return std::string(list) + "[" + std::to_string(i) + "] '" + puzzles[i].id + "': " + fault;
  return {};
}

}  // namespace

std::string readDailyPool(const std::string& json, DailyPool& pool) {
  auto parsed = engine::parseJson(json, kPoolPath);
  if (!parsed) return parsed.error;
  auto read = engine::fromJsonValue<DailyPool>(*parsed, kPoolPath);
  if (!read) return read.error;
  if (read->version != 1) return "version " + std::to_string(read->version) + " is not 1";
  // An empty intro list is accepted, but days must serve every date that gets no intro puzzle.
  if (read->days.empty()) return "it has no days";
  if (std::string fault = listFault(read->intro, "intro"); !fault.empty()) return fault;
  if (std::string fault = listFault(read->days, "days"); !fault.empty()) return fault;
  // Written only after every check, so a fault leaves the caller's pool as it was.
  pool = std::move(*read);
  return {};
}

std::optional<DailyPool> loadDailyPool(engine::World& world) {
  PoolVerdict& verdict = world.service<PoolVerdict>();
  if (verdict.given) return verdict.given;
  const auto text = world.service<engine::Resources>().text(std::string(kPoolPath) + ".json");
  DailyPool pool;
  const std::string fault = text ? readDailyPool(*text, pool) : "the file is missing";
  if (fault.empty()) return pool;
  engine::log::error(std::string("The daily puzzles '") + kPoolPath + "' cannot be used (" + fault +
                     "); the daily puzzle stays closed");
  return std::nullopt;
}

bool dailyPoolUsable(engine::World& world) {
  PoolVerdict& verdict = world.service<PoolVerdict>();
  if (!verdict.usable) verdict.usable = loadDailyPool(world).has_value();
  return *verdict.usable;
}

std::optional<web_item3> dailyPuzzleFor(engine::World& world, engine::KeyValueStore& store, int date) {
  // Asked first, so that a pool already found faulty is not parsed and logged again.
  if (!dailyPoolUsable(world)) return std::nullopt;
  const std::optional<DailyPool> pool = loadDailyPool(world);
  return pool ? puzzleFor(*pool, store, date) : std::nullopt;
}

void useDailyPool(engine::World& world, DailyPool pool) {
  PoolVerdict& verdict = world.service<PoolVerdict>();
  verdict.usable = true;
  verdict.given = std::move(pool);
}

std::optional<web_item3> puzzleFor(const DailyPool& pool, engine::KeyValueStore& store, int date) {
  std::vector<int> intro = daily::readNumbers(store, daily::introDatesKey);
  // A date noted before keeps its place, so opening the same day again gives the same intro
  // puzzle.
  auto at = std::find(intro.begin(), intro.end(), date);
  // A new date joins the first ones only going forward: a clock set back does not hand out easy ones.
  if (at == intro.end() && intro.size() < kIntroDates && intro.size() < pool.intro.size() &&
      (intro.empty() || date > *std::max_element(intro.begin(), intro.end()))) {
    // With 500 and 503 noted and three intro puzzles, date 505 joins as the third and gets
    // intro[2]; date 501 lies before 503, so it is not noted and draws from days.
    intro.push_back(date);
    daily::writeNumbers(store, daily::introDatesKey, intro);
    // push_back can move the list's memory, so the old iterator is no longer valid.
    at = intro.end() - 1;
  }
  // The index is checked again because the stored list may be longer than this pool's intro; such
  // a date falls through to days.
  if (at != intro.end() && static_cast<size_t>(at - intro.begin()) < pool.intro.size())
    return pool.intro[static_cast<size_t>(at - intro.begin())];
  if (pool.days.empty()) return std::nullopt;
  const int cycle = static_cast<int>(pool.days.size());
  // In C++ the remainder keeps the sign of the date, hence the added cycle: with 371 days, date -1
  // gives -1, then 370, while date 400 gives 29.
  return pool.days[static_cast<size_t>(((date % cycle) + cycle) % cycle)];
}
