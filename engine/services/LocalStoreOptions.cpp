/*
 * Turns the store option's comma-separated KEY=VALUE text into a LocalStoreOptions, starting from
 * its defaults. Items are taken from left to right, and the error string doubles as the stop
 * signal: once it is filled, the loop ends. Whatever was read before the fault stays in the
 * result, so a caller has to look at the error before using the options.
 */
#include "engine/services/LocalStoreOptions.h"

#include <charconv>
#include <cmath>

namespace engine::purchasing {
namespace {

template <class E>
struct Choice {
  std::string_view name;
  E value;
};

constexpr Choice<LocalStoreOptions::Init> kInits[] = {
    {"ok", LocalStoreOptions::Init::Ok},
    {"unavailable", LocalStoreOptions::Init::PurchasingUnavailable},
    {"noproducts", LocalStoreOptions::Init::NoProductsAvailable},
    {"appunknown", LocalStoreOptions::Init::AppNotKnown},
    {"never", LocalStoreOptions::Init::Never},
};
constexpr Choice<LocalStoreOptions::Purchase> kPurchases[] = {
    {"sheet", LocalStoreOptions::Purchase::Sheet},   {"approve", LocalStoreOptions::Purchase::Approve},
    {"cancel", LocalStoreOptions::Purchase::Cancel}, {"decline", LocalStoreOptions::Purchase::Decline},
    {"fail", LocalStoreOptions::Purchase::Fail},
};

// Leaves `out` untouched when no name matches and lists the table's names in the error, so a new
// row in a table reaches both the parser and its message. Matching is exact, including case.
template <class E, size_t N>
bool choose(const Choice<E> (&choices)[N], std::string_view key, std::string_view value, E& out,
            std::string& error) {
  for (const auto& c : choices)
    if (c.name == value) {
      out = c.value;
      return true;
    }
  error = std::string(key) + " is one of ";
  for (size_t i = 0; i < N; ++i) error += std::string(i ? "|" : "") + std::string(choices[i].name);
  error += ", not '" + std::string(value) + "'";
  return false;
}

// The number has to fill the whole text, so "0.5s" is refused, and the finite check is needed
// because from_chars also accepts "inf" and "nan". `out` may already be overwritten when this
// returns false, as with "4000".
bool parseSeconds(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out) &&
         out >= 0 && out <= 3600;
}

}  // namespace

ParsedStoreOptions parseLocalStoreOptions(std::string_view text) {
  ParsedStoreOptions parsed;
  LocalStoreOptions& o = parsed.options;
  std::string& error = parsed.error;
  while (!text.empty() && error.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // "init=ok,latency=0.5" gives the item "init=ok" and leaves "latency=0.5". A trailing comma
    // leaves nothing and is accepted, but a doubled one yields an empty item, which is an error.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = "'" + std::string(item) + "' is not KEY=VALUE (keys: init, latency, purchase, unavailable)";
      break;
    }
    const std::string_view key = item.substr(0, equals), value = item.substr(equals + 1);
    if (key == "init") {
      choose(kInits, key, value, o.init, error);
    } else if (key == "purchase") {
      choose(kPurchases, key, value, o.purchase, error);
    } else if (key == "latency") {
      if (!parseSeconds(value, o.latency))
        error = "latency needs seconds from 0 to 3600, like 0.5, not '" + std::string(value) + "'";
    } else if (key == "unavailable") {
      // Each occurrence adds an identifier, whereas for the other keys the last one wins.
      if (value.empty())
        error = "unavailable needs a product identifier";
      else
        o.unavailable.emplace_back(value);
    } else {
      error = "unknown store option '" + std::string(key) + "' (init, latency, purchase, unavailable)";
    }
  }
  return parsed;
}

}  // namespace engine::purchasing
