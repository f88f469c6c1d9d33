/*
 * Reads and writes the stored progress, correcting damaged values on the way out. frontier and
 * balance return a usable number and leave the store as it is; advanceFrontier is what rewrites
 * it, carrying the survivors over the wipe in local variables.
 */
#include "game/Script_main/StoredKeys.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/Script_main/Manger_base.h"

int StoredInt::read(const engine::KeyValueStore& store) const {
  return store.getInt(key, fallback);
}

void StoredInt::write(engine::KeyValueStore& store, int value) const {
  store.setInt(key, value);
}

namespace stored {
namespace {

// The out-of-range frontier last logged in this world, so the log says it once, not at every read.
struct FrontierNote {
  // No int equals this starting value, so the first bad value is always logged.
  long long logged = LLONG_MIN;
};
// The same for a negative balance.
struct BalanceNote {
  long long logged = LLONG_MIN;
};

}  // namespace

std::string codeKey(int n) {
  return "code" + std::to_string(n);
}

int frontier(engine::World& world) {
  const int raw = step.read(engine::prefs(world));
  const Manger_base* frame = Manger_base::instance.get();
  // total_step_count + 1 is where a finished game stands; computed wide so the largest count cannot wrap.
  const long long last = frame ? static_cast<long long>(frame->total_step_count) + 1 : INT_MAX;
  // The upper bound is held to at least 1, because std::clamp needs its low bound not to exceed
  // its high one. With 300 steps the range is 1..301: a stored 350 reads as 301 and a stored 0 as
  // 1.
  const long long upper = std::clamp<long long>(last, 1, INT_MAX);
  const int valid = static_cast<int>(std::clamp<long long>(raw, 1, upper));
  if (valid != raw) {
    FrontierNote& note = world.service<FrontierNote>();
    if (note.logged != raw) {
      note.logged = raw;
      engine::log::error("The stored frontier \"step\" is " + std::to_string(raw) + ", outside 1.." +
                         std::to_string(last) + "; it is read as " + std::to_string(valid));
    }
  }
  return valid;
}

int balance(engine::World& world) {
  const int raw = coins.read(engine::prefs(world));
  if (raw >= 0) return raw;
  BalanceNote& note = world.service<BalanceNote>();
  // Only the last value logged is remembered, so a different negative balance is logged again.
  if (note.logged != raw) {
    note.logged = raw;
    engine::log::error("The stored balance \"coins\" is " + std::to_string(raw) +
                       ", below 0; it is read as 0 until coins are saved again");
  }
  return 0;
}

void advanceFrontier(engine::World& world, int to) {
  engine::KeyValueStore& store = engine::prefs(world);
  // The survivors must be read before deleteAll, or they would come back as their defaults. Coins
  // go through balance, so a negative amount is written back as 0.
  const int keptReview = review.read(store);
  const int keptCoins = balance(world);
  const int followed = follow.read(store);
  store.deleteAll();
  step.write(store, to);
  review.write(store, keptReview);
  coins.write(store, keptCoins);
  follow.write(store, followed);
}

}  // namespace stored
