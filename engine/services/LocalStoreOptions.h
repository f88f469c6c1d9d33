// How the local purchase service behaves, chosen with one option of the game so that a tester and the
// automation scripts reach every path: --store init=ok,latency=0.5,purchase=sheet,unavailable=ID.
//   init=ok|unavailable|noproducts|appunknown|never   how initialisation ends (never: no answer at all)
//   latency=SECONDS                                    how long the store takes over each answer
//   purchase=sheet|approve|cancel|decline|fail         sheet: the player decides on the purchase sheet;
//                                                      the others decide at once, without a sheet
//   unavailable=ID                                     a catalogue product not for sale (repeatable)
// With no option the store initialises at once and shows the purchase sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::purchasing {

struct LocalStoreOptions {
  enum class Init { Ok, PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Never };
  enum class Purchase { Sheet, Approve, Cancel, Decline, Fail };

  Init init = Init::Ok;
  double latency = 0;
  Purchase purchase = Purchase::Sheet;
  std::vector<std::string> unavailable;
};

struct ParsedStoreOptions {
  LocalStoreOptions options;
  // Empty when the text was understood; otherwise what is wrong and what would be right.
  std::string error;
};

ParsedStoreOptions parseLocalStoreOptions(std::string_view text);

}  // namespace engine::purchasing
