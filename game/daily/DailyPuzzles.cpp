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

struct LoadedPool {
  bool tried = false;
  std::optional<DailyPool> pool;
};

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
  if (read->days.empty()) return "it has no days";
  if (std::string fault = listFault(read->intro, "intro"); !fault.empty()) return fault;
  if (std::string fault = listFault(read->days, "days"); !fault.empty()) return fault;
  pool = std::move(*read);
  return {};
}

const DailyPool* dailyPool(engine::World& world) {
  LoadedPool& loaded = world.service<LoadedPool>();
  if (!loaded.tried) {
    loaded.tried = true;
    const auto text = world.service<engine::Resources>().text(std::string(kPoolPath) + ".json");
    DailyPool pool;
    const std::string fault = text ? readDailyPool(*text, pool) : "the file is missing";
    if (fault.empty())
      loaded.pool = std::move(pool);
    else
      engine::log::error(std::string("The daily puzzles '") + kPoolPath + "' cannot be used (" + fault +
                         "); the daily puzzle stays closed");
  }
  return loaded.pool ? &*loaded.pool : nullptr;
}

void useDailyPool(engine::World& world, DailyPool pool) {
  LoadedPool& loaded = world.service<LoadedPool>();
  loaded.tried = true;
  loaded.pool = std::move(pool);
}

std::optional<web_item3> puzzleFor(const DailyPool& pool, engine::KeyValueStore& store, int date) {
  std::vector<int> intro = daily::readNumbers(store, daily::introDatesKey);
  auto at = std::find(intro.begin(), intro.end(), date);
  // A new date joins the first ones only going forward: a clock set back does not hand out easy ones.
  if (at == intro.end() && intro.size() < kIntroDates && intro.size() < pool.intro.size() &&
      (intro.empty() || date > *std::max_element(intro.begin(), intro.end()))) {
    intro.push_back(date);
    daily::writeNumbers(store, daily::introDatesKey, intro);
    at = intro.end() - 1;
  }
  if (at != intro.end() && static_cast<size_t>(at - intro.begin()) < pool.intro.size())
    return pool.intro[static_cast<size_t>(at - intro.begin())];
  if (pool.days.empty()) return std::nullopt;
  const int cycle = static_cast<int>(pool.days.size());
  return pool.days[static_cast<size_t>(((date % cycle) + cycle) % cycle)];
}
