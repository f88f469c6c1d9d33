#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

static_assert(sizeof(int) == 4, "record ints are 32-bit on every platform the game ships on");

// Level records nest four or five levels deep. nlohmann's copy and dump recurse once per level, so text
// nested far deeper (broken or hostile) is refused before it is parsed rather than risk the stack.
constexpr int maxDepth = 256;

// "line 3, column 7" for the byte at `offset`. Columns count characters, not UTF-8 bytes, so they match
// what an editor shows on a line of Arabic.
std::string placeText(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  // The parser skips a byte-order mark, and editors do not show one.
  const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? std::min<std::size_t>(3, offset) : 0;
  for (std::size_t i = start; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the bracket that opens level maxDepth + 1, or npos when the text stays shallower.
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The parser's own words, without its "[json.exception.parse_error.101] parse error at line 1, column 4: "
// or "[json.exception.out_of_range.406] " prefix: the place is given again, in characters.
std::string_view parserMessage(std::string_view what) {
  if (const std::size_t start = what.find("parse error"); start != std::string_view::npos) {
    const std::size_t colon = what.find(": ", start);
    return colon == std::string_view::npos ? what : what.substr(colon + 2);
  }
  if (what.starts_with("[json.exception.")) {
    const std::size_t close = what.find("] ");
    if (close != std::string_view::npos) return what.substr(close + 2);
  }
  return what;
}

// Finds where the parser gave up. A number too large for a double ("1e500") is reported as an
// out_of_range exception that carries no position, so the text is read again without building anything,
// and the parser hands the place to parse_error.
struct ErrorPlace final : Json::json_sax_t {
  std::size_t offset = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception&) override {
    // `position` counts the bytes read, up to the end of the token the parser refused; point at its start.
    offset = position > lastToken.size() ? position - lastToken.size() : 0;
    return false;
  }
};

// How a value shows in an error: its kind, or the number itself.
std::string describe(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return json.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return json.dump();
    case Json::value_t::binary:
      return "binary data";
    case Json::value_t::discarded:
      break;
  }
  return "nothing";
}

}  // namespace

JsonResult<Json> parseJson(std::string_view text, std::string_view source) {
  JsonResult<Json> result;
  if (const std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
    result.error = placeText(text, at) + ": nested deeper than " + std::to_string(maxDepth) + " levels";
    jsonDetail::logFailure(source, result.error,
                           "no game record nests this deep; check where the text came from");
    return result;
  }
  try {
    result.value = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // e.byte counts the bytes read, the faulty one included.
    result.error =
        placeText(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + log::echoText(parserMessage(e.what()));
    jsonDetail::logFailure(source, result.error, "fix the text at that place");
  } catch (const Json::exception& e) {
    result.value.reset();
    ErrorPlace place;
    (void)Json::sax_parse(text, &place);
    result.error = placeText(text, place.offset) + ": " + log::echoText(parserMessage(e.what()));
    jsonDetail::logFailure(source, result.error, "fix the text at that place");
  } catch (const std::exception& e) {
    result.value.reset();
    result.error = std::string("could not parse the text: ") + e.what();
    jsonDetail::logFailure(source, result.error, "free memory, or make the text smaller");
  }
  return result;
}

std::string dumpJson(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

namespace jsonDetail {

std::string pathText(const JsonPath* at) {
  if (!at) return "top level";
  std::vector<const JsonPath*> steps;
  for (const JsonPath* step = at; step; step = step->parent) steps.push_back(step);
  std::string text;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const JsonPath& step = **it;
    if (step.isIndex) {
      text += '[';
      text += std::to_string(step.index);
      text += ']';
    } else {
      if (!text.empty()) text += '.';
      // A member name comes from the text being read: it may be anything, of any length.
      text += log::echoText(step.key);
    }
  }
  return text;
}

void logFailure(std::string_view source, std::string_view error, std::string_view fix) {
  std::string line = "JSON: cannot read ";
  line += source.empty() ? std::string("the text") : log::echoText(source);
  line += ": ";
  line += error;
  line += "; ";
  line += fix;
  log::error(line);
}

bool JsonReader::fail(const JsonPath* at, std::string_view message) {
  error = pathText(at);
  error += ": ";
  error += message;
  return false;
}

bool JsonReader::mismatch(const JsonPath* at, std::string_view expected, const Json& got) {
  return fail(at, "expected " + std::string(expected) + ", got " + describe(got));
}

bool JsonReader::wrongLength(const JsonPath* at, std::size_t length, const Json& got) {
  const auto items = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " item" : " items"); };
  return fail(at, "expected an array of " + items(length) + ", got " +
                      (got.is_array() ? items(got.size()) : describe(got)));
}

bool JsonReader::read(const Json& json, bool& out, const JsonPath* at) {
  if (!json.is_boolean()) return mismatch(at, "true or false", json);
  out = json.get<bool>();
  return true;
}

bool JsonReader::read(const Json& json, int& out, const JsonPath* at) {
  constexpr auto lowest = std::numeric_limits<int>::min();
  constexpr auto highest = std::numeric_limits<int>::max();
  bool inRange = false;
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    inRange = value <= static_cast<std::uint64_t>(highest);
    if (inRange) out = static_cast<int>(value);
  } else if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    inRange = value >= lowest && value <= highest;
    if (inRange) out = static_cast<int>(value);
  } else if (json.is_number_float()) {
    // Some writers spell whole numbers as 3.0; a fraction is a different value, and no int holds it.
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::trunc(value) != value) return mismatch(at, "an integer", json);
    inRange = value >= lowest && value <= highest;
    if (inRange) out = static_cast<int>(value);
  } else {
    return mismatch(at, "an integer", json);
  }
  return inRange || fail(at, describe(json) + " is out of range for a 32-bit integer");
}

bool JsonReader::read(const Json& json, double& out, const JsonPath* at) {
  if (!json.is_number()) return mismatch(at, "a number", json);
  const double value = json.get<double>();
  if (!std::isfinite(value)) return fail(at, describe(json) + " is not a finite number");
  out = value;
  return true;
}

bool JsonReader::read(const Json& json, float& out, const JsonPath* at) {
  double value = 0;
  if (!read(json, value, at)) return false;
  // Halfway between FLT_MAX and the next power of two is where rounding to float gives infinity; below it,
  // the value rounds to a finite float (FLT_MAX itself is written as 3.4028235e+38, a little above it).
  constexpr double firstOverflow = 0x1.ffffffp+127;
  if (std::fabs(value) >= firstOverflow) return fail(at, describe(json) + " is out of range for a float");
  out = static_cast<float>(value);
  return true;
}

bool JsonReader::read(const Json& json, std::string& out, const JsonPath* at) {
  const auto* text = json.get_ptr<const std::string*>();
  if (!text) return mismatch(at, "a string", json);
  out = *text;
  return true;
}

bool JsonReader::read(const Json& json, Json& out, const JsonPath*) {
  out = json;
  return true;
}

Json JsonWriter::write(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value;
}

Json JsonWriter::write(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The float's shortest decimal form, so 0.1f is written as 0.1 and not 0.10000000149011612. Kept
  // only when it reads back as the same float; otherwise the exact value is written.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  if (error == std::errc() && std::from_chars(buffer, end, shortest).ec == std::errc() &&
      static_cast<float>(shortest) == value)
    return shortest;
  return static_cast<double>(value);
}

}  // namespace jsonDetail
}  // namespace engine
