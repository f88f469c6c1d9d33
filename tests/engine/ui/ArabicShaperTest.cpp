#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/ArabicShaper.h"

namespace engine {
namespace {

// The visual string as code points, read back with SDL's converter so the check does not lean on the
// shaper's own UTF-8 handling. An unreadable result shows up as a lone U+0000.
std::u32string codePoints(const std::string& utf8) {
  if (utf8.empty()) return {};
  // Converting the terminating NUL too makes the converter end its output with a zero code point.
  char* raw = SDL_iconv_string("UTF-32BE", "UTF-8", utf8.c_str(), utf8.size() + 1);
  if (!raw) return std::u32string(1, U'\0');
  std::unique_ptr<char, decltype(&SDL_free)> owned(raw, &SDL_free);
  std::u32string out;
  for (const auto* b = reinterpret_cast<const unsigned char*>(raw);; b += 4) {
    const char32_t cp = (char32_t{b[0]} << 24) | (char32_t{b[1]} << 16) | (char32_t{b[2]} << 8) | b[3];
    if (cp == 0) break;
    out.push_back(cp);
  }
  return out;
}

std::u32string shaped(std::string_view logical) {
  return codePoints(shapeArabic(logical));
}

struct Case {
  const char* logical;
  std::u32string visual;
};

// The visual order: a right-to-left line's letters reversed, marks before the letter they sit on (so that
// reversing the run gives the logical text back for the font to shape), the number at the left end reading
// "12". Letters stay unjoined: the renderer shapes each Arabic run with the font.
TEST(ArabicShaperTest, RightToLeftRunsAreReversedWithTheirMarks) {
  const Case cases[] = {
      {"المرحلة 12", U"12 \u0629\u0644\u062D\u0631\u0645\u0644\u0627"},
      // Tanween fath on the final alef, after lam: it stays next to that alef.
      {"سؤالاً", U"\u064B\u0627\u0644\u0627\u0624\u0633"},
      // Fatha and shadda on dal: both stay with it, in their order.
      {"شَدَّ", U"\u0651\u064E\u062F\u064E\u0634"},
      {"لأ", U"\u0623\u0644"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(shaped(c.logical), c.visual);
  }
}

// Direction comes from the first strong letter; a line without one is laid out right to left. Brackets
// in right-to-left text are mirrored so the renderer draws them facing the right way.
TEST(ArabicShaperTest, LatinDigitsAndMixedTextKeepTheirOrder) {
  const Case cases[] = {
      {"", U""},
      {"Level 3", U"Level 3"},
      {"coins: 100 عملة", U"coins: 100 \u0629\u0644\u0645\u0639"},
      {"عملة 100 coins", U"coins 100 \u0629\u0644\u0645\u0639"},
      {"المرحلة (12)", U"(12) \u0629\u0644\u062D\u0631\u0645\u0644\u0627"},
      {"12/36", U"12/36"},
      {"+5", U"5+"},
      {"ب", U"\u0628"},
      {"\U0001F600 ب", U"\u0628 \U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(shaped(c.logical), c.visual);
  }
}

// Lines are laid out one by one: their order stays, a line with no letters follows the direction of the
// line before it, and Windows line ends stay where they were.
TEST(ArabicShaperTest, MultiLineTextIsOrderedLineByLine) {
  const Case cases[] = {
      {"لا\nLevel 3", U"\u0627\u0644\nLevel 3"},         {"ب\nب", U"\u0628\n\u0628"},
      {"عملة\n\n12", U"\u0629\u0644\u0645\u0639\n\n12"}, {"coins\n+5", U"coins\n+5"},
      {"عملة\n+5", U"\u0629\u0644\u0645\u0639\n5+"},     {"بلا\r\nب\n", U"\u0627\u0644\u0628\r\n\u0628\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(shaped(c.logical), c.visual);
  }
}

// Bad bytes are shown as U+FFFD, one for each ill-formed piece, and never read past the text: the input
// sits in a heap block of exactly its size so AddressSanitizer sees any overread.
TEST(ArabicShaperTest, InvalidUtf8IsReplacedAndLogged) {
  const Case cases[] = {
      {"\xFF", U"\uFFFD"},
      {"\xD8", U"\uFFFD"},                                // lead byte of an Arabic letter, cut off
      {"\xE2\x82", U"\uFFFD"},                            // three-byte sequence cut off
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80\xBF", U"\uFFFD\uFFFD"},                      // continuation bytes with no lead
      {"\xD9\x84\xFF\xD8\xA7", U"\u0627\uFFFD\u0644"},    // lam, bad byte, alef
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.logical)));
    const std::size_t size = std::strlen(c.logical);
    const auto exact = std::make_unique<char[]>(size);
    std::memcpy(exact.get(), c.logical, size);
    LogCapture log;
    EXPECT_EQ(shaped(std::string_view(exact.get(), size)), c.visual);
    EXPECT_TRUE(log.containsError("invalid UTF-8"));
  }

  LogCapture log;
  shapeArabic("المرحلة 12");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
