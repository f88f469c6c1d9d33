// OptionList: the KEY=VALUE,KEY=VALUE text of a local service's option (--store, --ads). Each key is
// described once, with the values it takes and what it does, so that the parser and the help text read
// the same table and cannot drift apart.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OptionKey {
  std::string name;
  // What the help shows after "name=": "ok|none|error", "SECONDS", "ID".
  std::string values;
  std::string help;
  // Takes a value; returns why it is refused ("latency needs seconds ..."), or an empty text.
  std::function<std::string(std::string_view value)> apply;
};
using OptionKeys = std::vector<OptionKey>;

template <class E>
struct OptionChoice {
  std::string_view name;
  E value;
};

// What a text gives: the options, or why the text is refused.
template <class Options>
struct ParsedOptionList {
  Options options;
  // Empty when the text was understood; otherwise what is wrong and what would be right.
  std::string error;
};

// A key whose value is one of the names.
template <class E, std::size_t N>
OptionKey choiceKey(std::string name, const OptionChoice<E> (&choices)[N], E& out, std::string help) {
  std::string values;
  for (const auto& choice : choices) values += (values.empty() ? "" : "|") + std::string(choice.name);
  auto apply = [&choices, &out, name, values](std::string_view value) -> std::string {
    for (const auto& choice : choices)
      if (choice.name == value) {
        out = choice.value;
        return {};
      }
    return name + " is one of " + values + ", not '" + std::string(value) + "'";
  };
  return {std::move(name), values, std::move(help), std::move(apply)};
}

// A key whose value is a number of seconds from 0 to 3600.
OptionKey secondsKey(std::string name, double& out, std::string help);
// The same for a number that stays unset unless the text gives it.
OptionKey secondsKey(std::string name, std::optional<double>& out, std::string help);

// Applies every KEY=VALUE of the text in order (a key may repeat). Returns why the text is refused, or an
// empty text; `service` names it in the refusal of an unknown key ("unknown store option 'speed'").
std::string parseOptionList(std::string_view text, const OptionKeys& keys, std::string_view service);

// One entry a key, "<indent>init=ok|never   how initialisation ends", the help column at `column`.
std::string optionListHelp(const OptionKeys& keys, std::size_t indent, std::size_t column);

}  // namespace engine
