// The font chain: runs split by which bundled font has the glyphs, bad bytes survived, fonts missing
// from the folder reported once, fonts unused for a while closed.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/FontChain.h"
#include "engine/ui/ArabicShaper.h"

using namespace engine;

namespace {

TEST(FontChain, SplitsTextIntoRunsByFontAndDirectionWithArabicBackInLogicalOrder) {
  FontChain fonts(rendertest::fontsDir());
  auto chain = fonts.fontsFor("", 20, FontStyle::Normal);
  ASSERT_EQ(chain.size(), 2u);
  TTF_Font* arabic = chain[0];
  TTF_Font* latin = chain[1];
  struct Run {
    TTF_Font* font;
    std::string text;
    bool rightToLeft;
  };
  struct Case {
    std::string text;
    std::vector<Run> runs;
  };
  const Case cases[] = {
      // Each Arabic run is shaped whole, in logical order; the number stays as it is shown.
      {shapeArabic("المرحلة 12"), {{arabic, "12 ", false}, {arabic, "المرحلة", true}}},
      {shapeArabic("كلمة أولى"), {{arabic, "أولى", true}, {arabic, " ", false}, {arabic, "كلمة", true}}},
      // Marks go with their letters, the lam-alef with its tanween.
      {shapeArabic("سؤالاً"), {{arabic, "سؤالاً", true}}},
      {"Level 5 " + shapeArabic("باب"), {{latin, "Level 5 ", false}, {arabic, "باب", true}}},
      // Arabic-Indic digits read left to right like other numbers.
      {shapeArabic("المرحلة ١٢"), {{arabic, "١٢ ", false}, {arabic, "المرحلة", true}}},
      {"12 ab", {{arabic, "12 ", false}, {latin, "ab", false}}},
      // A stray byte becomes one replacement character, the letters after it survive.
      {"a\xff"
       "b",
       {{latin,
         "a\xEF\xBF\xBD"
         "b",
         false}}},
      {"a\xE0", {{latin, "a\xEF\xBF\xBD", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = FontChain::splitRuns(c.text, chain);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].font, c.runs[i].font) << i;
      EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
      EXPECT_EQ(runs[i].rightToLeft, c.runs[i].rightToLeft) << i;
    }
  }
}

// The font joins what it shapes: a joined word is narrower than its letters set apart, and lam-alef is one
// ligature, narrower than lam and alef side by side.
TEST(FontChain, ArabicRunsAreJoinedAndLigaturedByTheFont) {
  FontChain fonts(rendertest::fontsDir());
  auto chain = fonts.fontsFor("", 40, FontStyle::Normal);
  ASSERT_FALSE(chain.empty());
  const auto width = [&](const std::string& logical) {
    const FontChain::Run run{chain[0], logical, true};
    FontChain::prepare(run);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h), 0);
    return w;
  };
  EXPECT_LT(width("بيت"), width("ب") + width("ي") + width("ت"));
  EXPECT_LT(width("لا"), width("ل") + width("ا"));
}

TEST(FontChain, AnEmptyFontsFolderLogsEachMissingFontOnce) {
  LogCapture log;
  FontChain fonts(HURUF_BINARY_DIR "/no-fonts-here");
  EXPECT_TRUE(fonts.fontsFor("", 20, FontStyle::Normal).empty());
  EXPECT_TRUE(fonts.fontsFor("", 24, FontStyle::Bold).empty());
  EXPECT_EQ(log.count(FontChain::kArabicFont), 1);
  EXPECT_EQ(log.count(FontChain::kLatinFont), 1);
  EXPECT_TRUE(FontChain::splitRuns("abc", {}).empty());
}

TEST(FontChain, AFontUnusedForAWhileIsClosedAndOpensAgainWhenAskedFor) {
  FontChain fonts(rendertest::fontsDir());
  fonts.fontsFor("", 20, FontStyle::Normal);
  fonts.fontsFor("", 31, FontStyle::Bold);
  const int both = fonts.openFonts();
  EXPECT_EQ(both, 4) << "the Arabic and the Latin font at each size";
  // Size 20 is asked for every frame, 31 never again.
  for (int i = 0; i <= FontChain::kCloseAfterFrames; ++i) {
    fonts.fontsFor("", 20, FontStyle::Normal);
    fonts.endFrame();
  }
  EXPECT_EQ(fonts.openFonts(), 2);
  EXPECT_EQ(fonts.filesInMemory(), 2) << "the regular files stay read, the bold ones are let go";
  const auto again = fonts.fontsFor("", 31, FontStyle::Bold);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_GT(TTF_FontHeight(again[0]), 31) << "a working font at its size";
  EXPECT_EQ(fonts.openFonts(), both);
  EXPECT_EQ(fonts.filesInMemory(), 4);
}

// Given the text, the chain stops at the first fonts that have all its glyphs between them, and the text
// splits into the same runs as with the whole chain.
TEST(FontChain, AChainForATextOpensOnlyTheFontsItNeeds) {
  struct Case {
    std::string text;
    size_t fonts;
  };
  const Case cases[] = {
      {shapeArabic("المرحلة 12"), 1},
      {shapeArabic("كلمة") + " ×", 2},
      {"Level 5 " + shapeArabic("باب"), 2},
      // In no font at all: the whole chain, and the first font draws its box.
      {"\xF0\x9F\x98\x80", 2},
      // Nothing to draw: the first font, for the line's height.
      {"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FontChain fonts(rendertest::fontsDir());
    const auto trimmed = fonts.fontsFor("", 20, FontStyle::Normal, c.text);
    EXPECT_EQ(trimmed.size(), c.fonts);
    EXPECT_EQ(fonts.openFonts(), static_cast<int>(c.fonts));
    const auto whole = fonts.fontsFor("", 20, FontStyle::Normal);
    const auto a = FontChain::splitRuns(c.text, trimmed), b = FontChain::splitRuns(c.text, whole);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].font, b[i].font) << i;
      EXPECT_EQ(a[i].text, b[i].text) << i;
    }
  }
}

}  // namespace
