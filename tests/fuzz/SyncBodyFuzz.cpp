// What a device sends to the service's /v1/sync, as the service reads it before storing anything:
// whatever the body, reading it never crashes, and a body it accepts is within every limit the ledger
// relies on (steps, flags, dates, the number of changes, each change's id and amount for its kind).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/SyncBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SyncPush push;
  if (readSyncBody(std::string(reinterpret_cast<const char*>(data), size), push)) return 0;
  if (push.frontier < 1 || push.frontier > 300 || push.review < 0 || push.review > 1 || push.follow < 0 ||
      push.follow > 1 || push.cursor < 0 || push.changes.size() > kMaxChangesPerSync)
    std::abort();
  for (const std::string& day : push.dailyWon)
    if (!isDate(day)) std::abort();
  for (const LedgerChange& change : push.changes) {
    const int64_t limit = changeLimit(change.kind);
    if (limit == 0 || change.amount > limit || change.amount < -limit || change.id.empty() ||
        change.id.size() > 64)
      std::abort();
  }
  return 0;
}
