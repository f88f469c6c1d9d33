// The reader and the writer of records: the definitions of fromJson, fromJsonValue, toJsonValue and
// toJson declared in "engine/core/Json.h". Only .cpp files that read or write records include this header;
// it brings the whole JSON library with it.
#pragma once

#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace engine::jsonDetail {

// Where a value sits in the document: a chain through the reader's stack frames, made into text only
// when something is wrong.
struct JsonPath {
  // Points into a caller's stack frame, so a step must not outlive the read call that made it;
  // null marks the outermost step.
  const JsonPath* parent = nullptr;
  std::string_view key;  // the member name, unless this step is an array index
  std::size_t index = 0;
  bool isIndex = false;
};

// Walks the parents from the innermost step outwards, then prints them in reverse: the steps ques,
// 2 and x give "ques[2].x", and a null path gives "top level".
std::string pathText(const JsonPath* at);
void logFailure(std::string_view source, std::string_view error, std::string_view fix);

// A read that fails sets error and returns false, and its callers pass that straight up, so
// nothing overwrites the first message. The record may be partly filled by then, which is why
// fromJsonValue moves it out only on success.
class JsonReader {
 public:
  // The first error met, with its path; reading stops there.
  std::string error;

  bool read(const Json& json, bool& out, const JsonPath* at);
  // Takes 3.0 as 3 but refuses 3.5, and leaves out unchanged on failure.
  bool read(const Json& json, int& out, const JsonPath* at);
  bool read(const Json& json, float& out, const JsonPath* at);
  bool read(const Json& json, double& out, const JsonPath* at);
  bool read(const Json& json, std::string& out, const JsonPath* at);
  bool read(const Json& json, Json& out, const JsonPath* at);

  // The tie holds references, so values land directly in the record. Names and members pair up by
  // position, both coming from the one list given to the macro.
  template <JsonRecord T>
  bool read(const Json& json, T& record, const JsonPath* at) {
    if (!json.is_object()) return mismatch(at, "an object", json);
    constexpr auto& names = memberNames<T>;
    auto members = record.hurufJsonTie();
    static_assert(std::tuple_size_v<decltype(members)> == names.size());
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      // The fold runs left to right and stops at the first member that fails.
      return (readMember(json, names[I], std::get<I>(members), at) && ...);
    }
    (std::make_index_sequence<names.size()>{});
  }

  template <class T, class A>
  bool read(const Json& json, std::vector<T, A>& out, const JsonPath* at) {
    if (!json.is_array()) return mismatch(at, "an array", json);
    // Filled aside and moved in at the end, so a bad item leaves out as it was, and a good array
    // replaces the default items instead of adding to them.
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
    // Unlike a vector, the array is filled in place: a null item keeps the element's current
    // value, and items before a bad one stay overwritten.
    for (std::size_t i = 0; i < N; ++i) {
      const JsonPath here{at, {}, i, true};
      if (!json[i].is_null() && !read(json[i], out[i], &here)) return false;
    }
    return true;
  }

  template <class T>
  bool read(const Json& json, std::optional<T>& out, const JsonPath* at) {
    if (json.is_null()) return true;
    // Only an empty optional gets a fresh value; one with a default keeps it as the starting
    // point, so record members the JSON leaves out hold their defaults.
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

  // Chosen only when no other overload fits, such as for a long, which cannot bind to int&. The
  // assertion depends on T, so it fires only when this template is instantiated.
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
  // NaN and infinity become null, which readMember treats like an absent member, so the record's
  // default returns on reading back.
  static Json write(float value);
  static Json write(double value);
  static Json write(const std::string& value) { return value; }
  static Json write(const Json& value) { return value; }

  template <JsonRecord T>
  static Json write(const T& record) {
    constexpr auto& names = memberNames<T>;
    const auto members = record.hurufJsonTie();
    Json object = Json::object();
    // The comma fold inserts in list order, and the ordered object keeps it.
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
    // An empty optional still appears in its record, as null.
    return value ? write(*value) : Json(nullptr);
  }

  template <class T, class C, class A>
  static Json write(const std::map<std::string, T, C, A>& items) {
    Json object = Json::object();
    // Members come out in the map's order, not in that of the text they were read from.
    for (const auto& [key, item] : items) object.emplace(key, write(item));
    return object;
  }

  // The const T& parameter matches exactly, so a long stops here instead of being converted to
  // another number type.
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
  // parseJson has already logged this failure, so the error is only passed on.
  if (!parsed) return {std::nullopt, std::move(parsed.error)};
  return fromJsonValue<T>(*parsed, source);
}

// Takes a plain int or a vector too, whereas fromJsonValue insists on a record.
template <class T>
Json toJsonValue(const T& value) {
  return jsonDetail::JsonWriter::write(value);
}

template <class T>
std::string toJson(const T& value, int indent) {
  return dumpJson(toJsonValue(value), indent);
}

}  // namespace engine
