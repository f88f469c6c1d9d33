// How the local purchase service behaves, chosen with one option of the game so that a tester and the
// automation scripts reach every path: --store init=ok,latency=0.5,purchase=sheet,unavailable=ID. The keys,
// their values and what each does are in localStoreOptionKeys() (huruf --help lists them). With no option
// the store initialises at once and shows the purchase sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/OptionList.h"

namespace engine::purchasing {

struct LocalStoreOptions {
  enum class Init { Ok, PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Never };
  enum class Purchase { Sheet, Approve, Cancel, Decline, Fail };

  Init init = Init::Ok;
  double latency = 0;
  Purchase purchase = Purchase::Sheet;
  std::vector<std::string> unavailable;
};

using ParsedStoreOptions = ParsedOptionList<LocalStoreOptions>;

// The keys of the option's text, each writing into `options` (which must outlive them).
OptionKeys localStoreOptionKeys(LocalStoreOptions& options);
ParsedStoreOptions parseLocalStoreOptions(std::string_view text);

}  // namespace engine::purchasing
