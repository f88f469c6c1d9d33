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
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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
// own members (and, if they belong in its JSON, the base's ones too).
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
// The machinery behind the functions above.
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

// Where a value sits in the document: a chain through the reader's stack frames, made into text only
// when something is wrong.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view key;  // the member name, unless this step is an array index
  std::size_t index = 0;
  bool isIndex = false;
};

std::string pathText(const JsonPath* at);
void logFailure(std::string_view source, std::string_view error, std::string_view fix);

class JsonReader {
 public:
  // The first error met, with its path; reading stops there.
  std::string error;

  bool read(const Json& json, bool& out, const JsonPath* at);
  bool read(const Json& json, int& out, const JsonPath* at);
  bool read(const Json& json, float& out, const JsonPath* at);
  bool read(const Json& json, double& out, const JsonPath* at);
  bool read(const Json& json, std::string& out, const JsonPath* at);
  bool read(const Json& json, Json& out, const JsonPath* at);

  template <JsonRecord T>
  bool read(const Json& json, T& record, const JsonPath* at) {
    if (!json.is_object()) return mismatch(at, "an object", json);
    constexpr auto& names = memberNames<T>;
    auto members = record.hurufJsonTie();
    static_assert(std::tuple_size_v<decltype(members)> == names.size());
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (readMember(json, names[I], std::get<I>(members), at) && ...);
    }
    (std::make_index_sequence<names.size()>{});
  }

  template <class T, class A>
  bool read(const Json& json, std::vector<T, A>& out, const JsonPath* at) {
    if (!json.is_array()) return mismatch(at, "an array", json);
    std::vector<T, A> items;
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      // A fresh item starts from its own defaults, which a null item keeps.
      T item{};
      const JsonPath here{at, {}, i, true};
      if (!json[i].is_null() && !read(json[i], item, &here)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }

  template <class T, std::size_t N>
  bool read(const Json& json, std::array<T, N>& out, const JsonPath* at) {
    if (!json.is_array() || json.size() != N) return wrongLength(at, N, json);
    for (std::size_t i = 0; i < N; ++i) {
      const JsonPath here{at, {}, i, true};
      if (!json[i].is_null() && !read(json[i], out[i], &here)) return false;
    }
    return true;
  }

  template <class T>
  bool read(const Json& json, std::optional<T>& out, const JsonPath* at) {
    if (json.is_null()) return true;
    if (!out) out.emplace();
    return read(json, *out, at);
  }

  template <class T, class C, class A>
  bool read(const Json& json, std::map<std::string, T, C, A>& out, const JsonPath* at) {
    if (!json.is_object()) return mismatch(at, "an object", json);
    std::map<std::string, T, C, A> items;
    for (auto it = json.begin(); it != json.end(); ++it) {
      T item{};
      const JsonPath here{at, it.key(), 0, false};
      if (!it->is_null() && !read(*it, item, &here)) return false;
      items.insert_or_assign(it.key(), std::move(item));
    }
    out = std::move(items);
    return true;
  }

  template <class T>
  bool read(const Json&, T&, const JsonPath*) {
    static_assert(
        unsupported<T>,
        "JSON members may be bool, int, float, double, std::string, Json, records with "
        "HURUF_JSON_MEMBERS, or std::vector / std::array / std::optional / std::map<std::string, T> "
        "of those");
    return false;
  }

 private:
  template <class M>
  bool readMember(const Json& object, std::string_view name, M& member, const JsonPath* at) {
    const auto it = object.find(name);
    // Absent and null both leave the record's default in place.
    if (it == object.end() || it->is_null()) return true;
    const JsonPath here{at, name, 0, false};
    return read(*it, member, &here);
  }

  bool fail(const JsonPath* at, std::string_view message);
  bool mismatch(const JsonPath* at, std::string_view expected, const Json& got);
  bool wrongLength(const JsonPath* at, std::size_t length, const Json& got);
};

struct JsonWriter {
  static Json write(bool value) { return value; }
  static Json write(int value) { return value; }
  static Json write(float value);
  static Json write(double value);
  static Json write(const std::string& value) { return value; }
  static Json write(const Json& value) { return value; }

  template <JsonRecord T>
  static Json write(const T& record) {
    constexpr auto& names = memberNames<T>;
    const auto members = record.hurufJsonTie();
    Json object = Json::object();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (object.emplace(std::string(names[I]), write(std::get<I>(members))), ...);
    }
    (std::make_index_sequence<names.size()>{});
    return object;
  }

  template <class T, class A>
  static Json write(const std::vector<T, A>& items) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(write(item));
    return array;
  }

  template <class T, std::size_t N>
  static Json write(const std::array<T, N>& items) {
    Json array = Json::array();
    for (const auto& item : items) array.push_back(write(item));
    return array;
  }

  template <class T>
  static Json write(const std::optional<T>& value) {
    return value ? write(*value) : Json(nullptr);
  }

  template <class T, class C, class A>
  static Json write(const std::map<std::string, T, C, A>& items) {
    Json object = Json::object();
    for (const auto& [key, item] : items) object.emplace(key, write(item));
    return object;
  }

  template <class T>
  static Json write(const T&) {
    static_assert(
        unsupported<T>,
        "JSON members may be bool, int, float, double, std::string, Json, records with "
        "HURUF_JSON_MEMBERS, or std::vector / std::array / std::optional / std::map<std::string, T> "
        "of those");
    return {};
  }
};

}  // namespace engine::jsonDetail

namespace engine {

template <class T>
JsonResult<T> fromJsonValue(const Json& json, std::string_view source) {
  static_assert(jsonDetail::JsonRecord<T>,
                "fromJson reads records: types that list their members with HURUF_JSON_MEMBERS(Type, ...)");
  JsonResult<T> result;
  try {
    T record{};
    jsonDetail::JsonReader reader;
    if (reader.read(json, record, nullptr)) {
      result.value = std::move(record);
    } else {
      result.error = std::move(reader.error);
      jsonDetail::logFailure(source, result.error,
                             "make the JSON value fit the record's member, or change the member's type");
    }
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the reader itself never throws.
    result.value.reset();
    result.error = std::string("could not read the record: ") + e.what();
    jsonDetail::logFailure(source, result.error, "free memory, or make the text smaller");
  }
  return result;
}

template <class T>
JsonResult<T> fromJson(std::string_view text, std::string_view source) {
  JsonResult<Json> parsed = parseJson(text, source);
  if (!parsed) return {std::nullopt, std::move(parsed.error)};
  return fromJsonValue<T>(*parsed, source);
}

template <class T>
Json toJsonValue(const T& value) {
  return jsonDetail::JsonWriter::write(value);
}

template <class T>
std::string toJson(const T& value, int indent) {
  return toJsonValue(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
