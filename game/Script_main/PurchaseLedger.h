// Credits each bought pack once per transaction, even when the game is killed half-way or the store
// delivers a purchase again. The coins and a marker naming the transaction land together in one progress
// store transaction; the transaction then moves to the purchase records (a file of its own, which the wipe
// at a frontier win cannot reach). A marker that a kill left behind moves at the next start, before the
// store can deliver anything and before any level can be won.
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace purchase_ledger {

bool credited(engine::World& world, const std::string& transaction);
// Runs `credit` (which writes the balance to the progress store) once for the transaction; false, without
// running it, when the transaction was credited before. An empty id (a store that names no transactions)
// cannot be matched, so it is always credited.
bool creditOnce(engine::World& world, const std::string& transaction, const std::function<void()>& credit);
// Moves the markers a kill left in the progress store to the purchase records.
void recover(engine::World& world);

}  // namespace purchase_ledger
