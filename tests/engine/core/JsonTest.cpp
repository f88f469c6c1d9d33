// The JSON reader and writer: defaults, member order, errors that name the member, malformed and hostile
// text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"

using namespace engine;
using testing::HasSubstr;

namespace {

// Feeds JSON text through fromJson and parseJson and records through toJson, then compares whole
// records, exact output, error messages and log lines. Level holds the other sample records inside
// lists, a fixed array, optionals and maps, so one Level exercises nesting in all these forms.
// fullLevel supplies the values for the round trips and for the cut-off texts, while a default
// Level{} is the yardstick for members that are absent or null. Reads that must fail run under a
// LogCapture, because a refusal has to show up both in the result and in the log.
struct Point {
  int x = 0;
  int y = 0;
  HURUF_JSON_MEMBERS(Point, x, y)
  bool operator==(const Point&) const = default;
};

// A derived record lists the base's members it writes, in the order it wants them.
struct NamedPoint : Point {
  std::string name;
  HURUF_JSON_MEMBERS(NamedPoint, name, x, y)
  bool operator==(const NamedPoint&) const = default;
};

struct Question {
  std::vector<int> ans;
  std::string hint;
  // A default other than zero separates "kept the default" from "was set to zero"; the tests
  // expect -1 when a question gives no x.
  int x = -1;
  bool isHintOpen = false;
  HURUF_JSON_MEMBERS(Question, ans, hint, x, isHintOpen)
  bool operator==(const Question&) const = default;
};

// Members in an order that is neither alphabetical nor by type, most with defaults that are not zero.
struct Level {
  std::vector<int> chars;
  std::vector<Question> ques;
  // Both vv and hh start at 7, so a text that sets only hh to 9 shows whether the value went to
  // the right member.
  int vv = 7;
  int hh = 7;
  float spacing = 6;
  double scale = 1.5;
  std::string AdminID = "n";
  // The four numbers differ, so a test can tell which item and which coordinate kept its default:
  // {"y": 8} over the second point gives {3, 8}.
  std::array<Point, 2> corners{Point{1, 2}, Point{3, 4}};
  // Empty and zero are different states here. An empty optional is written as null, and fullLevel
  // stores 0 to prove that a set zero does not come back empty.
  std::optional<int> bonus;
  std::optional<Point> origin;
  std::map<std::string, int> prices{{"gold", 100}};
  // std::vector<bool> hands out proxy objects instead of bool references, so reading and writing
  // its items needs code that does not bind a bool& to them.
  std::vector<std::vector<bool>> masks;
  std::map<std::string, NamedPoint> marks;
  // Starts as JSON null, which is why an absent member and an explicit null both compare equal to
  // Level{}.
  Json extra;
  HURUF_JSON_MEMBERS(Level, chars, ques, vv, hh, spacing, scale, AdminID, corners, bonus, origin, prices,
                     masks, marks, extra)
  bool operator==(const Level&) const = default;
};

// Gives every member of Level a value other than its default, so a member lost while writing or
// reading makes the comparison fail instead of passing by luck. Add a value here when Level gains
// a member.
Level fullLevel() {
  Level level;
  level.chars = {-1, 0, 35, INT_MIN, INT_MAX};
  level.ques = {Question{{0, 1, 2}, "عاصمة مصر؟", 4, true},
                Question{{}, "quote \" backslash \\ newline \n tab \t", 0, false}};
  level.vv = 5;
  level.hh = -3;
  // 0.1f has no exact binary form; widened to double it would print as 0.10000000149011612, which
  // the round-trip test rules out.
  level.spacing = 0.1f;
  level.scale = -1e300;
  level.AdminID = "";
  level.corners = {Point{-7, 0}, Point{INT_MAX, INT_MIN}};
  level.bonus = 0;
  level.origin = Point{5, 6};
  level.prices = {{"ذهب", 1}, {"silver", -2}};
  level.masks = {{true, false}, {}, {false}};
  // The inner braces fill the base Point first and the name after it, although the JSON order of
  // NamedPoint puts the name first.
  level.marks = {{"start", NamedPoint{{1, 2}, "بداية"}}};
  // "z" stands before "a" and empty containers sit inside, so sorting the members or dropping an
  // empty one would change the value.
  level.extra = Json::parse(R"({"z": 1, "a": [true, null, "x", 2.5], "m": {"b": {}, "a": []}})");
  return level;
}

TEST(JsonTest, AbsentAndNullMembersKeepTheDefaults) {
  const char* const emptyTexts[] = {
      "{}",
      R"({"chars": null, "ques": null, "vv": null, "hh": null, "spacing": null, "scale": null,
          "AdminID": null, "corners": null, "bonus": null, "origin": null, "prices": null, "masks": null,
          "marks": null, "extra": null})",
      // Members the record does not list are skipped, whatever they hold.
      R"({"unknown": [1, {"deep": [true]}], "HH": "not hh", "hh": null})",
  };
  // Comparing with Level{} as a whole covers all members at once, including those a text does not
  // mention.
  for (const char* text : emptyTexts) {
    SCOPED_TRACE(text);
    const auto level = fromJson<Level>(text);
    ASSERT_TRUE(level) << level.error;
    EXPECT_EQ(*level, Level{});
  }

  // Mixes given, null and absent members at several depths, to show where a default comes from in
  // each kind of container.
  const auto level = fromJson<Level>(R"({
    "hh": 9,
    "ques": [{"hint": "سؤال", "ans": null}, null],
    "corners": [null, {"y": 8}],
    "origin": {"y": 2},
    "prices": {"silver": 5}
  })");
  ASSERT_TRUE(level) << level.error;
  EXPECT_EQ(level->hh, 9);
  EXPECT_EQ(level->vv, 7);
  EXPECT_FLOAT_EQ(level->spacing, 6);
  EXPECT_EQ(level->AdminID, "n");
  // Items start from their own defaults; a null item is a default item.
  ASSERT_EQ(level->ques.size(), 2u);
  EXPECT_EQ(level->ques[0], (Question{{}, "سؤال", -1, false}));
  EXPECT_EQ(level->ques[1], Question{});
  // A fixed-size array is filled in place, so a null item keeps the array's own default.
  EXPECT_EQ(level->corners, (std::array<Point, 2>{Point{1, 2}, Point{3, 8}}));
  // The optional was empty, so its point starts from Point's own defaults and x is 0.
  EXPECT_EQ(level->origin, (Point{0, 2}));
  // A collection given in the JSON replaces the default one; it is not merged into it.
  EXPECT_EQ(level->prices, (std::map<std::string, int>{{"silver", 5}}));
}

// Whole strings are compared, so a moved, renamed or left-out member fails. Empty optionals and
// lists are written out rather than skipped, and a float of 6 becomes 6.0.
TEST(JsonTest, WriterKeepsTheDeclaredOrder) {
  EXPECT_EQ(toJson(Level{}),
            R"({"chars":[],"ques":[],"vv":7,"hh":7,"spacing":6.0,"scale":1.5,"AdminID":"n",)"
            R"("corners":[{"x":1,"y":2},{"x":3,"y":4}],"bonus":null,"origin":null,"prices":{"gold":100},)"
            R"("masks":[],"marks":{},"extra":null})");
  EXPECT_EQ(toJson(NamedPoint{{3, 4}, "b"}), R"({"name":"b","x":3,"y":4})");

  // Passed-through JSON keeps the order it was written in.
  Level level;
  level.extra = Json::parse(R"({"z": 1, "a": {"y": 2, "b": 3}})");
  EXPECT_THAT(toJson(level), HasSubstr(R"("extra":{"z":1,"a":{"y":2,"b":3}})"));
}

// Takes the same record through two written forms and through a Json value; each way must give
// back an equal record.
TEST(JsonTest, RoundTripKeepsEveryValue) {
  const Level level = fullLevel();
  const std::string compact = toJson(level);
  // Floats are written in their shortest form, not as the double nearest to them.
  EXPECT_THAT(compact, HasSubstr(R"("spacing":0.1,)"));

  for (const std::string& text : {compact, toJson(level, 2)}) {
    const auto back = fromJson<Level>(text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back, level);
  }
  // No text is involved on this path, so a failure here points at the member conversion and not at
  // the parser or the printer.
  const auto fromValue = fromJsonValue<Level>(toJsonValue(level));
  ASSERT_TRUE(fromValue) << fromValue.error;
  EXPECT_EQ(*fromValue, level);
}

// Covers the largest, the smallest normal and the smallest subnormal float. 16777217 is 2^24 + 1,
// which a float cannot hold, so the literal is already 16777216 before it is written.
TEST(JsonTest, FloatLimitsSurviveTheRoundTrip) {
  for (const float value : {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-7f, 16777217.0f, 0.3f}) {
    SCOPED_TRACE(value);
    Level level;
    level.spacing = value;
    const auto back = fromJson<Level>(toJson(level));
    ASSERT_TRUE(back) << back.error;
    // Compares exactly and not within a tolerance: the shortest text is good enough only if it
    // reads back as the same float.
    EXPECT_EQ(back->spacing, value);
  }
}

// An int member looks at the value and not at the spelling: 3.0, 1e2 and -0.0 are whole numbers in
// range and give 3, 100 and 0.
TEST(JsonTest, NumbersThatFitTheMemberAreAccepted) {
  struct Case {
    const char* text;
    int hh;
    float spacing;
  };
  // For floats, 1e-50 is too small and becomes 0 instead of an error, and 18446744073709551615 is
  // rounded to the nearest float. The long 3.4028234663852886e38 is FLT_MAX written as a double,
  // the largest value accepted here.
  const Case cases[] = {
      {R"({"hh": 3.0, "spacing": 7})", 3, 7.0f},
      {R"({"hh": -2147483648, "spacing": -0.5})", INT_MIN, -0.5f},
      {R"({"hh": 2147483647, "spacing": 1e-50})", INT_MAX, 0.0f},
      {R"({"hh": 1e2, "spacing": 18446744073709551615})", 100, 18446744073709551615.0f},
      {R"({"hh": -0.0, "spacing": 3.4028234663852886e38})", 0, FLT_MAX},
      {R"({"hh": -2147483648.0, "spacing": 2})", INT_MIN, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto level = fromJson<Level>(c.text);
    ASSERT_TRUE(level) << level.error;
    EXPECT_EQ(level->hh, c.hh);
    EXPECT_EQ(level->spacing, c.spacing);
  }
}

// An error is the path to the value, what was expected and what was found. Numbers, booleans and
// null are shown as they are; strings, arrays and objects are named by kind only. With no path to
// give, the message says "top level".
TEST(JsonTest, WrongValuesNameTheMemberPathAndAreLogged) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A number that is not whole is the wrong kind, as 2.5 is, while a whole number too large for
  // int is out of range, as 2147483648 is. 18446744073709551616 is 2^64, too large even for a
  // 64-bit integer, so it is shown as a double.
  const Case cases[] = {
      {R"({"ques": [{}, {}, {"x": "a"}]})", "ques[2].x: expected an integer, got a string"},
      {R"({"ques": [{"hint": 5}]})", "ques[0].hint: expected a string, got 5"},
      {R"({"ques": [{"isHintOpen": 1}]})", "ques[0].isHintOpen: expected true or false, got 1"},
      {R"({"ques": [{"ans": [1, 2, 3.5]}]})", "ques[0].ans[2]: expected an integer, got 3.5"},
      {R"({"ques": [3]})", "ques[0]: expected an object, got 3"},
      {R"({"ques": {"0": {}}})", "ques: expected an array, got an object"},
      {R"({"chars": [1, "2"]})", "chars[1]: expected an integer, got a string"},
      {R"({"hh": true})", "hh: expected an integer, got true"},
      {R"({"hh": 2.5})", "hh: expected an integer, got 2.5"},
      {R"({"hh": -0.001})", "hh: expected an integer, got -0.001"},
      {R"({"hh": 2147483648})", "hh: 2147483648 is out of range for a 32-bit integer"},
      {R"({"hh": -2147483649})", "hh: -2147483649 is out of range for a 32-bit integer"},
      {R"({"hh": 18446744073709551616})", "hh: 1.8446744073709552e+19 is out of range for a 32-bit integer"},
      {R"({"hh": 1e10})", "hh: 10000000000.0 is out of range for a 32-bit integer"},
      {R"({"hh": [7]})", "hh: expected an integer, got an array"},
      {R"({"spacing": "6"})", "spacing: expected a number, got a string"},
      {R"({"spacing": 3.5e38})", "spacing: 3.5e+38 is out of range for a float"},
      {R"({"scale": false})", "scale: expected a number, got false"},
      {R"({"AdminID": 0})", "AdminID: expected a string, got 0"},
      {R"({"corners": [{}]})", "corners: expected an array of 2 items, got 1 item"},
      {R"({"corners": [{}, {}, {}]})", "corners: expected an array of 2 items, got 3 items"},
      {R"({"corners": {}})", "corners: expected an array of 2 items, got an object"},
      {R"({"corners": [{}, {"y": "z"}]})", "corners[1].y: expected an integer, got a string"},
      {R"({"bonus": "1"})", "bonus: expected an integer, got a string"},
      {R"({"origin": {"x": []}})", "origin.x: expected an integer, got an array"},
      {R"({"prices": []})", "prices: expected an object, got an array"},
      {R"({"prices": {"gold": 1, "ذهب": "x"}})", "prices.ذهب: expected an integer, got a string"},
      {R"({"masks": [[true], [false, 0]]})", "masks[1][1]: expected true or false, got 0"},
      {R"({"marks": {"end": {"name": {}}}})", "marks.end.name: expected a string, got an object"},
      {"[]", "top level: expected an object, got an array"},
      {"null", "top level: expected an object, got null"},
      {R"("text")", "top level: expected an object, got a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case, so the single line counted below can only come from this text.
    LogCapture capture;
    // The second argument names the source in the log line; the returned error does not contain
    // it.
    const auto level = fromJson<Level>(c.text, "step 12");
    EXPECT_FALSE(level);
    // A failed read gives no half-filled record, even when earlier members were fine, as ques[0]
    // and ques[1] are in the first case.
    EXPECT_FALSE(level.value.has_value());
    EXPECT_EQ(level.error, c.error);
    const auto lines = capture.lines();
    // ASSERT stops the test here, since lines[0] below would not exist if nothing had been logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_THAT(lines[0].text, HasSubstr(std::string("JSON: cannot read step 12: ") + c.error));
  }
}

TEST(JsonTest, MalformedTextGivesLineAndColumnAndIsLogged) {
  struct Case {
    // A std::string and not a const char*, because the last case holds a zero byte that would end
    // a C string early.
    std::string text;
    const char* place;
    const char* reason;
  };
  // Lines and columns start at 1. In {"hh": 7,} the closing brace is the tenth character, hence
  // column 10. An overflowing number is reported where it starts, column 8 for 1e500, and a byte
  // order mark at the front is not counted.
  const Case cases[] = {
      {"", "line 1, column 1: ", "unexpected end of input"},
      {"   \n", "line 2, column 1: ", "unexpected end of input"},
      {R"({"hh": 7,})", "line 1, column 10: ", "object key"},
      {"{\n  \"hh\": 7,\n  \"vv\": 7 8\n}", "line 3, column 11: ", "unexpected number literal"},
      {"{\r\n  \"hh\": 7 7\r\n}", "line 2, column 11: ", "unexpected number literal"},
      // Columns count characters, so Arabic text before the fault counts as an editor shows it.
      {R"({"hint": "مرحبا", x})", "line 1, column 19: ", "invalid literal"},
      {R"({"hh": 1e500})", "line 1, column 8: ", "number overflow parsing '1e500'"},
      {"[1,\n 2e999999]", "line 2, column 2: ", "number overflow parsing '2e999999'"},
      {"{\"hint\": \"a\xFF\"}", "line 1, column 12: ", "ill-formed UTF-8 byte"},
      {"{\"hint\": \"a\nb\"}", "line 1, column 12: ", "control character"},
      {"\xEF\xBB\xBF{\"hh\": x}", "line 1, column 8: ", "invalid literal"},
      {"{} {}", "line 1, column 4: ", "expected end of input"},
      {R"({"hh": 07})", "line 1, column 9: ", "syntax error"},
      {std::string("{\"hh\"\0: 1}", 10), "line 1, column 6: ", "syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture capture;
    const auto level = fromJson<Level>(c.text, "gift-code reply");
    ASSERT_FALSE(level);
    // Compares the start of the message, so the position must come first; a substring match would
    // accept it anywhere.
    EXPECT_EQ(level.error.substr(0, std::string(c.place).size()), c.place) << level.error;
    EXPECT_THAT(level.error, HasSubstr(c.reason));
    // The JSON library opens its own messages with an exception tag, which must not reach the
    // reader of the error.
    EXPECT_THAT(level.error, testing::Not(HasSubstr("json.exception")));
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("JSON: cannot read gift-code reply: " + level.error));
  }
}

// The outermost brace closes with the last byte, so each shorter prefix is incomplete and must be
// refused.
TEST(JsonTest, EveryCutOfADocumentIsAnErrorNotACrash) {
  // Cuts fall inside Arabic letters, escapes, numbers and literals alike.
  const std::string text = toJson(fullLevel(), 1);
  // One capture spans the whole loop, so the count afterwards shows that each cut, the empty one
  // included, logged exactly one line.
  LogCapture capture;
  for (std::size_t length = 0; length < text.size(); ++length) {
    // The rest of the document still lies in memory behind the view, so a reader that ran past the
    // given length would find a complete text and wrongly succeed.
    const auto level = fromJson<Level>(std::string_view(text).substr(0, length));
    ASSERT_FALSE(level) << length;
    ASSERT_EQ(level.error.rfind("line ", 0), 0u) << level.error;
  }
  EXPECT_EQ(capture.lines().size(), text.size());
  // Guards the loop against a reader that refuses everything.
  EXPECT_TRUE(fromJson<Level>(text));
}

TEST(JsonTest, DeepNestingIsRefusedBeforeItCanExhaustTheStack) {
  const std::size_t depth = 100000;
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {std::string(depth, '[') + std::string(depth, ']'), "line 1, column 257: nested deeper than 256 levels"},
      {std::string(depth, '['), "line 1, column 257: nested deeper than 256 levels"},
      // The record itself is the first level.
      {R"({"extra": )" + std::string(depth, '[') + std::string(depth, ']') + "}",
       "line 1, column 266: nested deeper than 256 levels"},
      {[&] {
         std::string objects;
         for (std::size_t i = 0; i < depth; ++i) objects += "{\"a\":\n";
         return objects;
       }(),
       "line 257, column 1: nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    // parseJson and fromJson share the limit and the message; only this call passes a source name,
    // which the log check below looks for.
    const auto parsed = parseJson(c.text, "level file");
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error, c.error);
    const auto level = fromJson<Level>(c.text);
    EXPECT_FALSE(level);
    EXPECT_EQ(level.error, c.error);
    EXPECT_TRUE(capture.containsError(std::string("JSON: cannot read level file: ") + c.error));
  }

  // Exactly at the limit the text is read, copied into the record and written back unchanged.
  const std::string deepest = R"({"extra":)" + std::string(255, '[') + std::string(255, ']') + "}";
  const auto level = fromJson<Level>(deepest);
  ASSERT_TRUE(level) << level.error;
  EXPECT_THAT(toJson(*level), HasSubstr(R"("extra":)" + std::string(255, '[') + std::string(255, ']') + "}"));

  // Brackets inside strings, escaped quotes among them, are text and not nesting.
  const std::string bracketsInText = R"({"hint": "\")" + std::string(depth, '[') + R"("})";
  const auto question = fromJson<Question>(bracketsInText);
  ASSERT_TRUE(question) << question.error;
  // One quote plus 100000 brackets.
  EXPECT_EQ(question->hint.size(), depth + 1);
}

// JSON has no NaN or infinity and its text must be UTF-8, so such numbers become null and broken
// bytes become the replacement character.
TEST(JsonTest, WriterReplacesWhatJsonCannotHold) {
  Level level;
  level.spacing = std::numeric_limits<float>::quiet_NaN();
  level.scale = -std::numeric_limits<double>::infinity();
  // The literal is split because a hex escape would take the following b as another digit. E2 82
  // is a three-byte character without its last byte, and the pair is replaced by a single EF BF
  // BD.
  level.AdminID = "a\xFF" "b\xE2\x82";
  const std::string text = toJson(level);
  EXPECT_THAT(text, HasSubstr("\"spacing\":null,\"scale\":null,\"AdminID\":\"a\xEF\xBF\xBD"
                              "b\xEF\xBF\xBD\"")) << text;
  // The infinity is already null in the Json value, not only once it is printed.
  EXPECT_TRUE(toJsonValue(level)["scale"].is_null());

  // The written text is valid JSON again, and null members read back as the defaults.
  const auto back = fromJson<Level>(text);
  ASSERT_TRUE(back) << back.error;
  // The original NaN is gone: null counts as absent on reading, so the record returns with 6.
  EXPECT_EQ(back->spacing, 6.0f);
  EXPECT_EQ(back->scale, 1.5);
}

}  // namespace
