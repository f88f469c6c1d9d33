// The stored keys of the player's progress that outlive a level, with their defaults. Every reader goes
// through these, and so does the wipe at a frontier win, which keeps the first four and drops the rest.
// (The per-level flags of the frontier step are the puzzles' own: PuzzleController.h.)
#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

struct StoredInt {
  const char* key;
  int fallback;

  int read(const engine::KeyValueStore& store) const;
  void write(engine::KeyValueStore& store, int value) const;
};

namespace stored {
// The frontier: the highest step the player may open. Read it with frontier(), which keeps it in range.
inline constexpr StoredInt step{"step", 1};
inline constexpr StoredInt coins{"coins", 100};
inline constexpr StoredInt review{"review", 0};
inline constexpr StoredInt follow{"follow", 0};
// How many gift codes have been redeemed, and each of them by number from 0: "code0", "code1", ...
inline constexpr StoredInt countcodes{"countcodes", 0};
std::string codeKey(int n);
// A bought pack's coins credited and its transaction not yet in the purchase records (PurchaseLedger.h):
// "purchase_" followed by the transaction's id. Written together with the balance, gone a moment later.
inline constexpr std::string_view purchasePrefix = "purchase_";

// The player's sound settings, 1 on and 0 off. They live in the settings store (engine::settings), which
// the wipe at a frontier win never touches.
inline constexpr StoredInt soundEffects{"sound_effects", 1};
inline constexpr StoredInt music{"music", 1};
// The reading and touch settings, in the same store: text size 0 normal, 1 large, 2 larger; high contrast
// and vibration 1 on and 0 off.
inline constexpr StoredInt textSize{"text_size", 0};
inline constexpr StoredInt highContrast{"high_contrast", 0};
inline constexpr StoredInt vibration{"vibration", 1};

// The stored frontier, read as the nearest valid one (1 .. total_step_count + 1) when the store holds one
// out of range (a damaged or hand-edited file); such a value is logged once per world. The last step is
// the frame's total_step_count; without a frame only the lower bound applies.
int frontier(engine::World& world);
// The stored balance, read as 0 when the store holds a negative one (the game never stores one: a damaged
// or hand-edited file); logged once per world.
int balance(engine::World& world);
// The frontier moved to `to` with the wipe of a frontier win: every key but the four survivors goes (the
// per-level state of the old frontier step, the redeemed-code list). Call it inside a transaction.
void advanceFrontier(engine::World& world, int to);
}  // namespace stored
