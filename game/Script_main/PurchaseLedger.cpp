/*
 * Keeps two signs that a transaction was paid: a marker in the progress store and a record in the
 * purchase records. creditOnce looks for either, writes the coins and the marker together, then
 * moves the marker across; recover runs the same move over the markers it finds in the progress
 * store. The record is written before its marker is deleted, so credited holds true throughout the
 * move.
 */
#include "game/Script_main/PurchaseLedger.h"

#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/PurchaseRecords.h"
#include "game/Script_main/StoredKeys.h"

namespace purchase_ledger {
namespace {

std::string markerKey(const std::string& transaction) {
  return std::string(stored::purchasePrefix) + transaction;
}

std::string recordKey(const std::string& transaction) {
  return "credited." + transaction;
}

void moveToRecords(engine::World& world, const std::string& transaction) {
  engine::KeyValueStore& records = engine::purchaseRecords(world);
  records.setInt(recordKey(transaction), 1);
  // A record that did not land keeps its marker, so the transaction still reads as credited.
  if (records.hasKey(recordKey(transaction))) engine::prefs(world).deleteKey(markerKey(transaction));
}

}  // namespace

bool credited(engine::World& world, const std::string& transaction) {
  return engine::purchaseRecords(world).hasKey(recordKey(transaction)) ||
         engine::prefs(world).hasKey(markerKey(transaction));
}

bool creditOnce(engine::World& world, const std::string& transaction, const std::function<void()>& credit) {
  if (transaction.empty()) {
    credit();
    return true;
  }
  if (credited(world, transaction)) return false;
  engine::KeyValueStore& progress = engine::prefs(world);
  // The marker shares the transaction with the coins: coins saved alone could be paid again, and a
  // marker saved alone would block a payment that never landed.
  progress.transaction([&] {
    credit();
    progress.setInt(markerKey(transaction), 1);
    return true;
  });
  moveToRecords(world, transaction);
  return true;
}

void recover(engine::World& world) {
  for (const std::string& key : engine::prefs(world).keys())
    if (key.starts_with(stored::purchasePrefix))
      moveToRecords(world, key.substr(stored::purchasePrefix.size()));
}

}  // namespace purchase_ledger
