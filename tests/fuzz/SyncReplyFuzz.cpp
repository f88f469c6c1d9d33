// The cloud-save service's replies, as the sync reads them: a merge, a new account, a transfer code or a
// refusal. Whatever the body, reading it never crashes, and what is taken is within the agreed ranges (a
// frontier the game has, flags 0 or 1, an account fit for a request header).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Script_main/SyncMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (const auto reply = sync_messages::parseSyncReply(body)) {
    const auto& p = reply->progress;
    if (p.frontier < 1 || p.frontier > sync_messages::kMaxFrontier || p.review < 0 || p.review > 1 ||
        p.follow < 0 || p.follow > 1 || reply->cursor < 0)
      std::abort();
  }
  if (const auto account = sync_messages::parseAccount(body))
    if (account->secret.find_first_of("\r\n .") != std::string::npos) std::abort();
  if (const auto code = sync_messages::parseTransferCode(body))
    if (code->size() != 8) std::abort();
  if (sync_messages::refusalCode(body).size() > 40) std::abort();
  return 0;
}
