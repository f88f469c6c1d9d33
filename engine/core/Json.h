// JSON for the game's records: level records, the settings, web replies and scene dumps.
//
// A record lists its members once, in its own body; the JSON names are the C++ member names:
//
//   struct Qus1 {
//     int x = 0;
//     std::vector<int> chars;
//     std::string title;
//     HURUF_JSON_MEMBERS(Qus1, x, chars, title)
//   };
//
// fromJson<Qus1>(text) fills each listed member from the JSON member of the same name. A member the
// JSON leaves out, or sets to null, keeps the record's default (its in-class initialiser); JSON members
// the record does not list are ignored. toJson(record) writes the members in the order they are listed.
// Malformed text or a value of the wrong type gives an error value that says where and what
// ("ques[2].x: expected an integer, got a string") and logs it; nothing throws, nothing crashes.
//
// Member types: bool; int (32-bit: fractions and values out of range are errors); float and double
// (integers are accepted); std::string; records; std::vector<T>; std::array<T, N> (the JSON array must
// hold exactly N items); std::optional<T>; std::map<std::string, T>; and Json, kept as it is.
//
// This header is light: the JSON library is only declared here, so a record's header costs its includers
// nothing. A .cpp file that reads or writes records includes "engine/core/JsonRecords.h" (where the
// templates below are defined; without it the link fails on fromJson<T> and the like), and one that looks
// inside a Json value includes <nlohmann/json.hpp>.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

// Objects keep their members in the order they were written or inserted.
using Json = nlohmann::ordered_json;

template <class T>
struct [[nodiscard]] JsonResult {
  std::optional<T> value;
  // Empty on success; otherwise where and what went wrong: "ques[2].x: expected an integer, got a
  // string", or for malformed text "line 3, column 7: syntax error while parsing ...".
  std::string error;

  explicit operator bool() const { return value.has_value(); }
  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

// Parses JSON text, keeping object members in their written order. Errors give the line and the column
// (counted in characters, so Arabic text counts as the editor shows it). `source` names the text in the
// log line, e.g. "assets/game_data/gamedata.json" or "gift-code reply".
JsonResult<Json> parseJson(std::string_view text, std::string_view source = {});

// Writes a value as JSON text: compact when `indent` is negative, else one member or item a line, indented
// by that many spaces. Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
std::string dumpJson(const Json& json, int indent = -1);

// Reads a record (a type with HURUF_JSON_MEMBERS) from JSON text or from a parsed value.
template <class T>
JsonResult<T> fromJson(std::string_view text, std::string_view source = {});
template <class T>
JsonResult<T> fromJsonValue(const Json& json, std::string_view source = {});

// Writes a record, or any supported member type. Floats are written with the fewest digits that read
// back as the same float (0.1f as 0.1); NaN and infinity, which JSON cannot hold, are written as null.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
template <class T>
Json toJsonValue(const T& value);
template <class T>
std::string toJson(const T& value, int indent = -1);

}  // namespace engine

// Lists a record's members for reading and writing JSON: HURUF_JSON_MEMBERS(Type, member, ...).
// Put it in the public part of the record; it lists any number of members. A derived record lists its
// own members (and, if they belong in its JSON, the base's ones too). It needs nothing of the JSON
// library: it only names the members and ties them together for the reader and the writer.
#define HURUF_JSON_MEMBERS(Type, ...)                                                        \
  using HurufJsonSelf = Type;                                                                \
  static constexpr std::string_view hurufJsonNames() {                                       \
    return #__VA_ARGS__;                                                                     \
  }                                                                                          \
  static_assert(::engine::jsonDetail::isMemberList(#__VA_ARGS__),                            \
                "HURUF_JSON_MEMBERS(Type, ...) takes plain member names, each listed once"); \
  auto hurufJsonTie() {                                                                      \
    return std::tie(__VA_ARGS__);                                                            \
  }                                                                                          \
  auto hurufJsonTie() const {                                                                \
    return std::tie(__VA_ARGS__);                                                            \
  }

// ---------------------------------------------------------------------------------------------------
// The member lists, read at compile time.
namespace engine::jsonDetail {

template <class T>
concept JsonRecord = requires {
  typename T::HurufJsonSelf;
}
&&std::is_same_v<typename T::HurufJsonSelf, T>;

template <class>
inline constexpr bool unsupported = false;

// The macro's member list arrives as one string, "x, y, chars": stringising keeps the list in one
// place and lets a record have any number of members.
constexpr std::size_t countNames(std::string_view list) {
  if (list.empty()) return 0;
  std::size_t count = 1;
  for (char c : list)
    if (c == ',') ++count;
  return count;
}

// The name at `index` in such a list, without the spaces around it.
constexpr std::string_view nameAt(std::string_view list, std::size_t index) {
  for (; index > 0; --index) {
    const std::size_t comma = list.find(',');
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  std::string_view name = list.substr(0, list.find(','));
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> splitNames(std::string_view list) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = nameAt(list, i);
  return names;
}

constexpr bool isIdentifier(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// True when the list holds plain member names, none of them twice. The JSON name is the listed text, so
// an expression such as `this->x` would compile yet name a member no file has, and a name listed twice
// would be written twice.
constexpr bool isMemberList(std::string_view list) {
  const std::size_t count = countNames(list);
  for (std::size_t i = 0; i < count; ++i) {
    if (!isIdentifier(nameAt(list, i))) return false;
    for (std::size_t k = 0; k < i; ++k)
      if (nameAt(list, k) == nameAt(list, i)) return false;
  }
  return true;
}

template <JsonRecord T>
inline constexpr auto memberNames = splitNames<countNames(T::hurufJsonNames())>(T::hurufJsonNames());

}  // namespace engine::jsonDetail
