// The log's one-line rule: an entry never spans lines, never stops at a zero byte and never runs to
// millions of characters; an outside value echoed into it is quoted, escaped and kept short.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, EchoQuotesEscapesAndCutsOutsideValues) {
  const std::string big(50 * 1024 * 1024, 'a');
  const std::string arabic = "كلمة";  // 4 letters, 8 bytes
  std::string arabicLong;
  for (int i = 0; i < 60; ++i) arabicLong += arabic;  // 240 letters
  struct Case {
    std::string value;
    std::string echoed;
  };
  const std::vector<Case> cases = {
      {"step", "'step'"},
      {"", "''"},
      {"two\nlines", "'two\\nlines'"},
      {std::string("cut\0here", 8), "'cut\\0here'"},
      {"tab\tcr\r\x1b[2J\x7f", "'tab\\tcr\\r\\x1b[2J\\x7f'"},
      {big, std::string("'").append(kMaxEchoed, 'a') + "…' (52428800 bytes)"},
      // Cut after 200 letters, never inside one.
      {arabicLong, std::string("'").append(arabicLong, 0, 50 * arabic.size()) + "…' (" +
                       std::to_string(arabicLong.size()) + " bytes)"},
      {std::string(kMaxEchoed, 'b'), std::string("'").append(kMaxEchoed, 'b') + "'"},
  };
  for (const Case& c : cases) EXPECT_EQ(log::echo(c.value), c.echoed) << c.echoed.substr(0, 60);
  EXPECT_EQ(log::echoText("a\nb"), "a\\nb");
  EXPECT_EQ(log::echoText("abcdef", 3), "abc… (6 bytes)");
}

TEST(LogTest, EveryEntryIsOneLineOfBoundedLength) {
  LogCapture capture;
  const char refusal[] = "refused: the cause\0 is after a zero byte";
  log::error(std::string(refusal, sizeof refusal - 1));
  log::info("first line\nsecond line");
  log::error("x" + std::string(52'000'000, 'y'));
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "refused: the cause\\0 is after a zero byte");
  EXPECT_EQ(lines[1].text, "first line\\nsecond line");
  EXPECT_LT(lines[2].text.size(), kMaxLogLine + 100);
  EXPECT_NE(lines[2].text.find("52000001 bytes in all"), std::string::npos) << lines[2].text.substr(0, 80);
}

// A parser's message quotes what it read last; from a string of megabytes without its closing quote that
// would be the whole string, in the error and in the line.
TEST(LogTest, JsonErrorsEchoOnlyTheStartOfWhatTheParserRead) {
  LogCapture capture;
  const std::string text = "{\"hint\": \"" + std::string(5 * 1024 * 1024, 'z');
  JsonResult<Json> parsed = parseJson(text, "a level");
  ASSERT_FALSE(parsed);
  EXPECT_LT(parsed.error.size(), 600u) << parsed.error.substr(0, 200);
  EXPECT_NE(parsed.error.find("missing closing quote"), std::string::npos) << parsed.error;
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_LT(capture.lines()[0].text.size(), 800u);
}

}  // namespace
}  // namespace engine
