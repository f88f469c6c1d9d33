/*
 * Turns the text of the advert option into a LocalAdOptions. The tables pair each accepted word
 * with its value, localAdOptionKeys() ties each key to one field together with its help text, and
 * the shared list parser writes through those ties.
 */
#include "engine/services/LocalAdOptions.h"

namespace engine::ads {
namespace {

using Consent = LocalAdOptions::Consent;
using Fill = LocalAdOptions::Fill;
constexpr OptionChoice<Consent> kConsents[] = {
    {"none", Consent::None},     {"required", Consent::Required}, {"obtained", Consent::Obtained},
    {"denied", Consent::Denied}, {"error", Consent::UpdateError}, {"formerror", Consent::FormFails},
};
constexpr OptionChoice<Fill> kFills[] = {{"ok", Fill::Ok}, {"none", Fill::NoFill}, {"error", Fill::Error}};
// The fields record failure, so "ok" stands for false: show=fail sets showFails to true.
constexpr OptionChoice<bool> kFails[] = {{"ok", false}, {"fail", true}};
constexpr OptionChoice<bool> kErrors[] = {{"ok", false}, {"error", true}};

}  // namespace

OptionKeys localAdOptionKeys(LocalAdOptions& o) {
  return {
      choiceKey("consent", kConsents, o.consent,
                "none: no form; required: the form asks; obtained, denied: answered in an earlier run;\n"
                "error: the consent update fails; formerror: the form fails"),
      choiceKey("fill", kFills, o.fill, "every load fills, finds no advert, or fails with a network error"),
      choiceKey("show", kFails, o.showFails, "a loaded advert shows, or fails to show"),
      choiceKey("privacy", kErrors, o.privacyFails, "the privacy-options form shows, or fails to"),
      secondsKey("latency", o.latency, "how long every answer takes (default 0.3)"),
      secondsKey("video", o.video, "how long a rewarded video runs before it pays (default 5)"),
      secondsKey("close", o.close, "how long an interstitial runs before it may be closed (default 3)"),
      secondsKey("interval", o.interval, "at most one interstitial per this many seconds (build settings)"),
      secondsKey("grace", o.grace, "no interstitial in the first seconds of a run (build settings)"),
  };
}

ParsedAdOptions parseLocalAdOptions(std::string_view text) {
  ParsedAdOptions parsed;
  // The keys write straight into parsed.options, so a field whose key is not in the text keeps its
  // default. "fill=none,latency=0" gives NoFill and no delay, and leaves the consent at None.
  parsed.error = parseOptionList(text, localAdOptionKeys(parsed.options), "advert");
  return parsed;
}

}  // namespace engine::ads
