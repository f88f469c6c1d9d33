// SyncMessages: the bodies the game sends to the cloud-save service and the replies it reads back. The
// replies are outside input: each is read defensively and taken whole or not at all, so a damaged reply
// can never change the progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Script_main/CoinLedger.h"

namespace sync_messages {

// The most changes one sync may carry; more wait for the next round.
inline constexpr std::size_t kMaxChangesPerSync = 500;
// The service's frontier range.
inline constexpr int kMaxFrontier = 300;

struct Progress {
  int frontier = 1;
  int review = 0;
  int follow = 0;
  std::vector<std::string> dailyWon;
};

struct SyncReply {
  Progress progress;
  std::vector<coin_ledger::SyncedChange> changes;
  std::int64_t cursor = 0;
};

// Account ids are 26 characters of Crockford base32, secrets 43 of base64url: nothing else is kept or put
// into a request header.
bool validAccountId(const std::string& id);
bool validSecret(const std::string& secret);
// A transfer code as the player typed it, in the service's form (capitals, no spaces or dashes), when it
// can be one: 8 characters of 23456789ABCDEFGHJKMNPQRSTVWXYZ.
std::optional<std::string> transferCode(const std::string& typed);
bool validDate(const std::string& date);

std::string syncBody(const Progress& progress, const std::vector<coin_ledger::Change>& changes,
                     std::int64_t cursor);
std::string joinBody(const std::string& code);

std::optional<coin_ledger::Account> parseAccount(const std::string& body);
std::optional<SyncReply> parseSyncReply(const std::string& body);
// The code of a transfer reply.
std::optional<std::string> parseTransferCode(const std::string& body);
// The service's refusal code ("revoked", "bad_code", ...), or empty when the body names none.
std::string refusalCode(const std::string& body);

}  // namespace sync_messages
