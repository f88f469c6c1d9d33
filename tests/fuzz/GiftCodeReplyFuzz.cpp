// The gift-code service's reply body, as the gift-code panel reads it: an accepted code and its coins, or
// nothing. Whatever the body, reading it and the amount it names never crashes, and the log line that
// echoes a refused body stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/CoinsCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (const auto item = CoinsCodeItem::parse(body)) {
    if (const auto amount = item->amount(); amount && *amount < 0) std::abort();
  } else if (engine::log::echo(body).size() > 8 * engine::kMaxEchoed + 64) {
    std::abort();
  }
  return 0;
}
