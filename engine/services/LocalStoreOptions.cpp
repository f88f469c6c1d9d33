/*
 * Reads the local store's option text into a LocalStoreOptions. Each key in the table is bound to
 * a field of one options object; the shared list parser finds the key an item names and lets it
 * check and write the value.
 */
#include "engine/services/LocalStoreOptions.h"

namespace engine::purchasing {
namespace {

using Init = LocalStoreOptions::Init;
using Purchase = LocalStoreOptions::Purchase;
// The key built from this table refers to it without copying, so it must outlive the keys, as a
// namespace constant does.
constexpr OptionChoice<Init> kInits[] = {
    {"ok", Init::Ok},
    {"unavailable", Init::PurchasingUnavailable},
    {"noproducts", Init::NoProductsAvailable},
    {"appunknown", Init::AppNotKnown},
    {"never", Init::Never},
};
constexpr OptionChoice<Purchase> kPurchases[] = {
    {"sheet", Purchase::Sheet},     {"approve", Purchase::Approve}, {"cancel", Purchase::Cancel},
    {"decline", Purchase::Decline}, {"fail", Purchase::Fail},
};

}  // namespace

OptionKeys localStoreOptionKeys(LocalStoreOptions& o) {
  auto unavailable = [&o](std::string_view id) -> std::string {
    if (id.empty()) return "unavailable needs a product identifier";
    // Adds rather than replaces, so unavailable=a,unavailable=b keeps both.
    o.unavailable.emplace_back(id);
    return {};
  };
  return {
      choiceKey("init", kInits, o.init, "how initialisation ends (never: no answer at all)"),
      secondsKey("latency", o.latency, "how long the store takes over each answer (default 0)"),
      choiceKey("purchase", kPurchases, o.purchase,
                "sheet: the player decides on the purchase sheet; the others decide at once"),
      {"unavailable", "ID", "a catalogue product not for sale (repeatable)", unavailable},
  };
}

ParsedStoreOptions parseLocalStoreOptions(std::string_view text) {
  ParsedStoreOptions parsed;
  // A refusal leaves the items before it already written, so the options count only when the error
  // is empty.
  parsed.error = parseOptionList(text, localStoreOptionKeys(parsed.options), "store");
  return parsed;
}

}  // namespace engine::purchasing
