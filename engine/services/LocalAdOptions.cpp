/*
 * Turns the text of the advert option into a LocalAdOptions, or into an error that says what would
 * have been right. The text is cut at commas and each item at its first '=', then the key picks a
 * table of names or a range check for seconds. Keys left out keep their defaults, and a repeated
 * key takes its last value.
 */
#include "engine/services/LocalAdOptions.h"

#include <charconv>
#include <cmath>

namespace engine::ads {
namespace {

template <class E>
struct Choice {
  std::string_view name;
  E value;
};

using Consent = LocalAdOptions::Consent;
using Fill = LocalAdOptions::Fill;
constexpr Choice<Consent> kConsents[] = {
    {"none", Consent::None},     {"required", Consent::Required}, {"obtained", Consent::Obtained},
    {"denied", Consent::Denied}, {"error", Consent::UpdateError}, {"formerror", Consent::FormFails},
};
constexpr Choice<Fill> kFills[] = {{"ok", Fill::Ok}, {"none", Fill::NoFill}, {"error", Fill::Error}};
constexpr Choice<bool> kFails[] = {{"ok", false}, {"fail", true}};
constexpr Choice<bool> kErrors[] = {{"ok", false}, {"error", true}};

// Leaves `out` alone when no name matches and lists the accepted ones: fill=full gives "fill is
// one of ok|none|error, not 'full'".
template <class E, size_t N>
void choose(const Choice<E> (&choices)[N], std::string_view key, std::string_view value, E& out,
            std::string& error) {
  for (const auto& c : choices)
    if (c.name == value) {
      out = c.value;
      return;
    }
  error = std::string(key) + " is one of ";
  for (size_t i = 0; i < N; ++i) error += std::string(i ? "|" : "") + std::string(choices[i].name);
  error += ", not '" + std::string(value) + "'";
}

void seconds(std::string_view key, std::string_view text, double& out, std::string& error) {
  double value = 0;
  // from_chars stops at the first character it cannot use, so `end` must reach the end of the text
  // or "5s" would pass as 5. It also reads "inf" and "nan", hence the isfinite test.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value) &&
      value >= 0 && value <= 3600)
    out = value;
  else
    error = std::string(key) + " needs seconds from 0 to 3600, like 0.5, not '" + std::string(text) + "'";
}

}  // namespace

ParsedAdOptions parseLocalAdOptions(std::string_view text) {
  ParsedAdOptions parsed;
  LocalAdOptions& o = parsed.options;
  std::string& error = parsed.error;
  constexpr const char* kKeys = "consent, fill, show, privacy, latency, video, close";
  // Stops at the first error; options read before it stay set in the result, so callers must look
  // at `error` first.
  while (!text.empty() && error.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // A trailing comma leaves nothing to read and is accepted, while a doubled one gives an empty
    // item, which fails as not KEY=VALUE.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      error = "'" + std::string(item) + "' is not KEY=VALUE (keys: " + kKeys + ")";
      break;
    }
    const std::string_view key = item.substr(0, equals), value = item.substr(equals + 1);
    if (key == "consent")
      choose(kConsents, key, value, o.consent, error);
    else if (key == "fill")
      choose(kFills, key, value, o.fill, error);
    else if (key == "show")
      choose(kFails, key, value, o.showFails, error);
    else if (key == "privacy")
      choose(kErrors, key, value, o.privacyFails, error);
    else if (key == "latency")
      seconds(key, value, o.latency, error);
    else if (key == "video")
      seconds(key, value, o.video, error);
    else if (key == "close")
      seconds(key, value, o.close, error);
    else
      error = "unknown advert option '" + std::string(key) + "' (" + kKeys + ")";
  }
  return parsed;
}

}  // namespace engine::ads
