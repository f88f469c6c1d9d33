// A gift code as the service keeps it, and the answer to one redemption; shared by every storage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct GiftCode {
  std::string code;
  int coins = 0;
  std::optional<int64_t> expires;
  int limit = 1;
  int redemptions = 0;
  bool disabled = false;
};

struct RedeemAnswer {
  enum class Outcome {
    Paid,
    // Unknown, disabled, expired or used up.
    Refused,
    // The request id was first used for another code; nothing is counted or stored.
    Conflict,
    // The database failed; nothing was counted, and a retry may succeed.
    Failed,
  };
  Outcome outcome = Outcome::Failed;
  int coins = 0;
};
