// CoinLedger: every change of the coin balance, kept as an entry with its own id once this device syncs
// with an account, so that the service can add an account's balance up from all its devices: the balance
// is the wallet's start value plus every change, each counted once however often it is sent.
//
// A change is written into the progress store in the same transaction as the balance it changes (a
// "ledger_<id>" marker), then moved to the ledger proper in the settings store, which the wipe at a
// frontier win cannot reach. A game killed between the two finds the marker at its next start and moves
// it then; the balance and its change never part. The account (id and secret), the device's own id and
// the cursor of what the service has sent live beside the ledger; none of them is ever logged or shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

// What a coin change was for, as the service names it.
enum class CoinKind { win, hint, video, gift, purchase, daily, bonus, follow, review, opening, other };

std::string_view coinKindName(CoinKind kind);
// The largest change of a kind the service takes in one entry; a larger one is recorded in parts.
int coinKindLimit(CoinKind kind);

namespace coin_ledger {

// The balance of a new installation, which every account's balance starts from.
int startCoins();

struct Change {
  std::string id;
  int amount = 0;
  std::string kind;
};

// A change as the service sends it back, numbered in the account's order.
struct SyncedChange {
  std::string id;
  int amount = 0;
  std::int64_t seq = 0;
};

struct Account {
  std::string id;
  std::string secret;
  bool empty() const { return id.empty() || secret.empty(); }
};

Account account(engine::World& world);
// Whether the service has revoked this device's account: it no longer syncs, and its ledger stops.
bool revoked(engine::World& world);
void markRevoked(engine::World& world);

// Records a change of the balance (the balance after minus before). Write it in the same progress-store
// transaction as the balance; nothing is recorded before the device has an account (the "opening"
// change brings that progress along) or once its account is revoked.
void record(engine::World& world, CoinKind kind, int amount);
// Moves what the progress store holds for the ledger (changes, a merge's mark) into the ledger. Runs at
// start, after every change made outside a transaction and before the frontier win's wipe.
void settle(engine::World& world);

// The changes not yet confirmed by the service, oldest first.
std::vector<Change> pending(engine::World& world);
// The last sequence number of the account this device has taken in.
std::int64_t cursor(engine::World& world);

// The device's account from now on. A device that had no account, or moves to another one, brings its
// balance along as an "opening" change (what the ledger does not already hold), so nothing is lost; the
// cursor starts again from 0.
void adoptAccount(engine::World& world, const Account& account);

// Takes in the service's reply to a sync that carried the changes `sent`: those are on the account now
// and leave the pending list (the service stores each once, whether or not its reply lists it again); of
// the reply's changes, the other devices' (new since the cursor) are added to the balance. `alongside`
// writes the rest of the merge (the frontier, the flags) into the same progress-store transaction.
// Returns the coins the other devices added (negative when they spent more).
long long applySynced(engine::World& world, const std::vector<std::string>& sent,
                      const std::vector<SyncedChange>& changes, std::int64_t newCursor,
                      const std::function<void(engine::KeyValueStore&)>& alongside);

}  // namespace coin_ledger
