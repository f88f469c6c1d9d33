// How the local advert and consent service behaves, chosen with one option of the game so that a tester and
// the automation scripts reach every path: --ads fill=ok,consent=required,latency=0.5.
//   consent=none|required|obtained|denied|error|formerror
//        none: no form, adverts allowed, no privacy options; required: the consent form is shown and the
//        player agrees or refuses; obtained: given in an earlier run (privacy options required); denied:
//        refused earlier (no advert may be requested); error: the update fails; formerror: the form fails
//   fill=ok|none|error      every load fills, finds no advert, or fails with a network error
//   show=ok|fail            a loaded advert shows, or fails to show
//   privacy=ok|error        the privacy-options form shows, or fails to
//   latency=SECONDS         how long every answer takes (default 0.3)
//   video=SECONDS           how long a rewarded video runs before it pays (default 5)
//   close=SECONDS           how long an interstitial runs before it may be closed (default 3)
#pragma once

#include <string>
#include <string_view>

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
};

struct ParsedAdOptions {
  LocalAdOptions options;
  // Empty when the text was understood; otherwise what is wrong and what would be right.
  std::string error;
};

ParsedAdOptions parseLocalAdOptions(std::string_view text);

}  // namespace engine::ads
