/*
 * Cuts a comma-separated option text into items and hands each value to the key it names, which
 * checks it and writes it where it was bound. Errors travel as text: an empty string means
 * success, and the first refusal ends the parse. The same table of keys supplies the names listed
 * in refusals and the entries of the help.
 */
#include "engine/services/OptionList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/HelpText.h"

namespace engine {
namespace {

std::string keyNames(const OptionKeys& keys) {
  std::string names;
  for (const OptionKey& key : keys) names += (names.empty() ? "" : ", ") + key.name;
  return names;
}

// Shared by the plain and the optional target. The target is written only on success, so a refused
// value leaves an optional unset.
template <class Out>
OptionKey secondsKeyInto(std::string name, Out& out, std::string help) {
  auto apply = [&out, name](std::string_view text) -> std::string {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end test is what refuses
    // "0.5s".
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value) &&
        value >= 0 && value <= 3600) {
      out = value;
      return {};
    }
    return name + " needs seconds from 0 to 3600, like 0.5, not '" + std::string(text) + "'";
  };
  return {std::move(name), "SECONDS", std::move(help), std::move(apply)};
}

}  // namespace

OptionKey secondsKey(std::string name, double& out, std::string help) {
  return secondsKeyInto(std::move(name), out, std::move(help));
}

OptionKey secondsKey(std::string name, std::optional<double>& out, std::string help) {
  return secondsKeyInto(std::move(name), out, std::move(help));
}

std::string parseOptionList(std::string_view text, const OptionKeys& keys, std::string_view service) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Without a comma the item was the whole rest, and the emptied text ends the loop. "a=1,"
    // passes, while "a=1,,b=2" has an empty item and is refused.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos)
      return "'" + std::string(item) + "' is not KEY=VALUE (keys: " + keyNames(keys) + ")";
    // Splits at the first equals sign, so any later one belongs to the value.
    const std::string_view name = item.substr(0, equals), value = item.substr(equals + 1);
    const auto key =
        std::find_if(keys.begin(), keys.end(), [&](const OptionKey& k) { return k.name == name; });
    if (key == keys.end())
      return "unknown " + std::string(service) + " option '" + std::string(name) + "' (" + keyNames(keys) +
             ")";
    if (std::string error = key->apply(value); !error.empty()) return error;
  }
  return {};
}

std::string optionListHelp(const OptionKeys& keys, std::size_t indent, std::size_t column) {
  std::string help;
  for (const OptionKey& key : keys)
    help += (help.empty() ? "" : "\n") + helpEntry(key.name + "=" + key.values, key.help, indent, column);
  return help;
}

}  // namespace engine
