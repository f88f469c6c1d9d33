// The font chain: runs split by which bundled font has the glyphs, bad bytes survived, fonts missing
// from the folder reported once.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/FontChain.h"
#include "engine/ui/ArabicShaper.h"

using namespace engine;

namespace {

TEST(FontChain, SplitsTextIntoRunsByTheFontThatHasTheGlyphs) {
  FontChain fonts(rendertest::fontsDir());
  auto chain = fonts.fontsFor("", 20, FontStyle::Normal);
  ASSERT_EQ(chain.size(), 2u);
  TTF_Font* arabic = chain[0];
  TTF_Font* latin = chain[1];
  const std::string word = shapeArabic("المرحلة");
  struct Case {
    std::string text;
    std::vector<std::pair<TTF_Font*, std::string>> runs;
  };
  const Case cases[] = {
      // Digits and spaces stay with the Arabic run they follow.
      {word + " 12", {{arabic, word + " 12"}}},
      {"Level 5 " + word, {{latin, "Level 5 "}, {arabic, word}}},
      {"12 ab", {{arabic, "12 "}, {latin, "ab"}}},
      // A stray byte becomes one replacement character, the letters after it survive.
      {"a\xff"
       "b",
       {{latin,
         "a\xEF\xBF\xBD"
         "b"}}},
      {"a\xE0", {{latin, "a\xEF\xBF\xBD"}}},
      // "التالي": the word's lam stands left of the alef before it; the font must not fuse them.
      {shapeArabic("التالي"), {{arabic, "\uFEF2\uFEDF"}, {arabic, "\uFE8E\uFE98\uFEDF\uFE8D"}}},
      // A real lam-alef is one code point and stays in its run.
      {shapeArabic("لا"), {{arabic, "\uFEFB"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = FontChain::splitRuns(c.text, chain);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].font, c.runs[i].first) << i;
      EXPECT_EQ(runs[i].text, c.runs[i].second) << i;
    }
  }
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

}  // namespace
