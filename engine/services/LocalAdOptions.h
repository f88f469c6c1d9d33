// How the local advert and consent service behaves, chosen with one option of the game so that a tester and
// the automation scripts reach every path: --ads fill=ok,consent=required,latency=0.5. The keys, their
// values and what each does are in localAdOptionKeys() (huruf --help lists them). The consents: none: no
// form, adverts allowed, no privacy options; required: the consent form is shown and the player agrees or
// refuses; obtained: given in an earlier run (privacy options required); denied: refused earlier (no advert
// may be requested); error: the update fails; formerror: the form fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/OptionList.h"

namespace engine::ads {

struct LocalAdOptions {
  enum class Consent { None, Required, Obtained, Denied, UpdateError, FormFails };
  enum class Fill { Ok, NoFill, Error };

  Consent consent = Consent::None;
  Fill fill = Fill::Ok;
  bool showFails = false;
  bool privacyFails = false;
  double latency = 0.3;
  double video = 5;
  double close = 3;
  // The interstitial unit's pacing for this run, in place of the unit's own (AdUnitPacing).
  std::optional<double> interval;
  std::optional<double> grace;
};

// How often an interstitial unit lets its adverts show, as a network's unit holds it: at most one per
// `interval` seconds, and none in the first `grace` seconds of a run. Zero: no cap.
struct AdUnitPacing {
  double interval = 0;
  double grace = 0;
};

using ParsedAdOptions = ParsedOptionList<LocalAdOptions>;

// The keys of the option's text, each writing into `options` (which must outlive them).
OptionKeys localAdOptionKeys(LocalAdOptions& options);
ParsedAdOptions parseLocalAdOptions(std::string_view text);

}  // namespace engine::ads
