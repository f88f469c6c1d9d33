#include "engine/ui/ArabicShaper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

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

std::u32string shaped(std::string_view logical) { return codePoints(shapeArabic(logical)); }

struct Case {
  const char* logical;
  std::u32string visual;
};

// The level caption: letters right to left in their joined forms, the number at the left end reading
// "12". Alef and reh do not join the letter after them, so lam and hah start new joined groups.
TEST(ArabicShaperTest, LevelCaptionJoinsLettersAndKeepsTheNumberLeftToRight) {
  EXPECT_EQ(shaped("المرحلة 12"), U"12 \uFE94\uFEE0\uFEA3\uFEAE\uFEE4\uFEDF\uFE8D");
}

TEST(ArabicShaperTest, LamAlefBecomesOneLigatureWithNoFillerLeft) {
  const Case cases[] = {
      {"لا", U"\uFEFB"},
      {"لأ", U"\uFEF7"},
      {"لإ", U"\uFEF9"},
      {"لآ", U"\uFEF5"},
      // Joined from the right (seen before it): the final ligature; meem after alef stands alone.
      {"السلام", U"\uFEE1\uFEFC\uFEB4\uFEDF\uFE8D"},
      {"بلا", U"\uFEFC\uFE91"},
      // After alef-hamza, which does not join forward, the ligature is isolated again.
      {"إلا", U"\uFEFB\uFE87"},
      {"لاعب", U"\uFE90\uFECB\uFEFB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(shaped(c.logical), c.visual);
  }
}

// The game's alphabet in its table order (letter codes 0..35) with the presentation forms of each.
// A zero marks a form the letter does not have: right-joining letters have no initial or medial form,
// hamza joins on neither side. Alef maksura only ever ends an Arabic word, so it is right-joining here
// (Unicode's initial and medial forms are for Uighur). Hamza has no contextual forms to choose between,
// and FriBidi leaves it as U+0621, which fonts draw exactly as its isolated presentation form U+FE80.
struct LetterForms {
  char32_t letter;
  char32_t isolated, final, initial, medial;
};
constexpr LetterForms kAlphabet[36] = {
    {0x0627, 0xFE8D, 0xFE8E, 0, 0},            // alef
    {0x0623, 0xFE83, 0xFE84, 0, 0},            // alef with hamza above
    {0x0625, 0xFE87, 0xFE88, 0, 0},            // alef with hamza below
    {0x0622, 0xFE81, 0xFE82, 0, 0},            // alef with madda
    {0x0649, 0xFEEF, 0xFEF0, 0, 0},            // alef maksura
    {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},  // yeh with hamza
    {0x0621, 0x0621, 0, 0, 0},                 // hamza: joins nothing, drawn as the letter itself
    {0x0630, 0xFEAB, 0xFEAC, 0, 0},            // thal
    {0x062F, 0xFEA9, 0xFEAA, 0, 0},            // dal
    {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},  // jeem
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},  // hah
    {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},  // khah
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},  // heh
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC},  // ain
    {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0},  // ghain
    {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4},  // feh
    {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8},  // qaf
    {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},  // theh
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},  // sad
    {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},  // dad
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},  // tah
    {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},  // kaf
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},  // meem
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},  // noon
    {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},  // teh
    {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},  // lam
    {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},  // beh
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},  // yeh
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},  // seen
    {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},  // sheen
    {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},  // zah
    {0x0632, 0xFEAF, 0xFEB0, 0, 0},            // zain
    {0x0648, 0xFEED, 0xFEEE, 0, 0},            // waw
    {0x0629, 0xFE93, 0xFE94, 0, 0},            // teh marbuta
    {0x0631, 0xFEAD, 0xFEAE, 0, 0},            // reh
    {0x0624, 0xFE85, 0xFE86, 0, 0},            // waw with hamza
};

std::string utf8Of(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Each letter alone, after beh (final), before beh (initial) and between two behs (medial). The
// expected strings are in visual order: the last logical letter is drawn leftmost.
TEST(ArabicShaperTest, EveryAlphabetLetterTakesItsFormInEachPosition) {
  constexpr char32_t beh = 0x0628, behIsolated = 0xFE8F, behFinal = 0xFE90, behInitial = 0xFE91;
  for (const LetterForms& f : kAlphabet) {
    SCOPED_TRACE(utf8Of(std::u32string(1, f.letter)));
    const bool joinsBack = f.final != 0;
    const bool joinsForward = f.initial != 0;
    const std::u32string alone{f.letter}, afterBeh{beh, f.letter}, beforeBeh{f.letter, beh},
        betweenBehs{beh, f.letter, beh};
    const std::u32string last = joinsBack ? std::u32string{f.final, behInitial}
                                          : std::u32string{f.isolated, behIsolated};
    const std::u32string first = joinsForward ? std::u32string{behFinal, f.initial}
                                              : std::u32string{behIsolated, f.isolated};
    const std::u32string middle = joinsForward ? std::u32string{behFinal, f.medial, behInitial}
                                  : joinsBack  ? std::u32string{behIsolated, f.final, behInitial}
                                               : std::u32string{behIsolated, f.isolated, behIsolated};
    EXPECT_EQ(shaped(utf8Of(alone)), std::u32string{f.isolated});
    EXPECT_EQ(shaped(utf8Of(afterBeh)), last);
    EXPECT_EQ(shaped(utf8Of(beforeBeh)), first);
    EXPECT_EQ(shaped(utf8Of(betweenBehs)), middle);
  }
}

// Direction comes from the first strong letter; a line without one is laid out right to left. Brackets
// in right-to-left text are mirrored so the renderer draws them facing the right way.
TEST(ArabicShaperTest, LatinDigitsAndMixedTextKeepTheirOrder) {
  const Case cases[] = {
      {"", U""},
      {"Level 3", U"Level 3"},
      {"coins: 100 عملة", U"coins: 100 \uFE94\uFEE0\uFEE4\uFECB"},
      {"عملة 100 coins", U"coins 100 \uFE94\uFEE0\uFEE4\uFECB"},
      {"المرحلة (12)", U"(12) \uFE94\uFEE0\uFEA3\uFEAE\uFEE4\uFEDF\uFE8D"},
      {"12/36", U"12/36"},
      {"+5", U"5+"},
      {"ب", U"\uFE8F"},
      {"\U0001F600 ب", U"\uFE8F \U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logical);
    EXPECT_EQ(shaped(c.logical), c.visual);
  }
}

// Lines are laid out one by one: their order stays, letters do not join across a line break, a line with
// no letters follows the direction of the line before it, and Windows line ends stay where they were.
TEST(ArabicShaperTest, MultiLineTextIsShapedLineByLine) {
  const Case cases[] = {
      {"لا\nLevel 3", U"\uFEFB\nLevel 3"},
      {"ب\nب", U"\uFE8F\n\uFE8F"},
      {"المرحلة\n\n12", U"\uFE94\uFEE0\uFEA3\uFEAE\uFEE4\uFEDF\uFE8D\n\n12"},
      {"coins\n+5", U"coins\n+5"},
      {"عملة\n+5", U"\uFE94\uFEE0\uFEE4\uFECB\n5+"},
      {"بلا\r\nب\n", U"\uFEFC\uFE91\r\n\uFE8F\n"},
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
      {"\xD8", U"\uFFFD"},                                 // lead byte of an Arabic letter, cut off
      {"\xE2\x82", U"\uFFFD"},                             // three-byte sequence cut off
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                       // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},             // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80\xBF", U"\uFFFD\uFFFD"},                       // continuation bytes with no lead
      {"\xD9\x84\xFF\xD8\xA7", U"\uFE8D\uFFFD\uFEDD"},     // lam, bad byte, alef: no join, no ligature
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
