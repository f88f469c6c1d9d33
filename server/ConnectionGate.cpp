/*
 * Keeps three counters under one mutex; every admit or beginHandshake that returned true needs
 * exactly one leave or endHandshake later, and a refused one needs none.
 */
#include "server/ConnectionGate.h"

bool ConnectionGate::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  int& mine = perAddress_[address];
  if (total_ >= limits_.total || mine >= limits_.perAddress) {
    // The lookup above created an entry of 0 for a new address, so a refusal removes it again and
    // the map holds only addresses with open connections.
    if (mine == 0) perAddress_.erase(address);
    return false;
  }
  ++mine;
  ++total_;
  return true;
}

void ConnectionGate::leave(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = perAddress_.find(address);
  if (it == perAddress_.end()) return;
  --total_;
  if (--it->second == 0) perAddress_.erase(it);
}

bool ConnectionGate::beginHandshake() {
  std::lock_guard lock(mutex_);
  if (handshakes_ >= limits_.handshakes) return false;
  ++handshakes_;
  return true;
}

void ConnectionGate::endHandshake() {
  std::lock_guard lock(mutex_);
  --handshakes_;
}

int ConnectionGate::open() const {
  std::lock_guard lock(mutex_);
  return total_;
}
