// The scattered-letters screen rendered headless at the design's size: a level at its start, mid-trace with
// the line drawn, a found word on its way to its label and arrived, hinted letters, won, and the tutorial.
// The pictures land in the build folder (screenshots/) for a person to look at; the test checks that the
// tiles, the line and the colours are really drawn where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/LearnManger.h"
#include "game/puzzles/BonusWords.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/Screenshots.h"
#include "tests/game/scattered_letters/ScatteredFixture.h"

namespace {

// The first path of a grid that spells a word of the shipped bonus list that is none of its answers: tiles
// next to each other (diagonals too), each once, at most `longest` of them; empty when there is none.
std::vector<int> bonusPathIn(const web_item2& level, const BonusWordList& list, size_t longest = 6) {
  std::vector<std::string> answers;
  for (const Qus2& q : level.qus) {
    std::string word;
    for (int k : q.ans)
      if (k >= 0) word += Chars::letter(level.chars[static_cast<size_t>(k)]);
    answers.push_back(word);
  }
  std::vector<int> path, best;
  std::function<void(int, std::string)> walk = [&](int k, std::string word) {
    if (!best.empty() || path.size() > longest) return;
    if (path.size() >= 3 && list.contains(word) && std::ranges::find(answers, word) == answers.end()) {
      best = path;
      return;
    }
    const int r = k / level.vv, c = k % level.vv;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int nr = r + dr, nc = c + dc;
        const int n = nr * level.vv + nc;
        if (nr < 0 || nc < 0 || nr >= level.hh || nc >= level.vv || std::ranges::count(path, n)) continue;
        if (!Chars::isLetter(level.chars[static_cast<size_t>(n)])) continue;
        path.push_back(n);
        walk(n, word + Chars::letter(level.chars[static_cast<size_t>(n)]));
        path.pop_back();
      }
  };
  for (int k = 0; k < level.hh * level.vv && best.empty(); ++k) {
    if (!Chars::isLetter(level.chars[static_cast<size_t>(k)])) continue;
    path = {k};
    walk(k, Chars::letter(level.chars[static_cast<size_t>(k)]));
  }
  return best;
}

class ScatteredScreensTest : public ScatteredFixture {
 protected:
  Screenshots::Pixel shoot(const std::string& name, engine::Vec2 at = {}) {
    world->advanceFrames(1);
    screens.shoot(*world, name);
    return screens.pixelAt(at);
  }
  engine::Vec2 centre(int k) { return tile(k).gameObject().worldRect().center(); }
  // Whether some pixel along the tile's middle row is close to the colour (its letter, drawn in it).
  bool letterIn(int k, engine::Color c) {
    const engine::Rect r = tile(k).gameObject().worldRect();
    for (float x = r.x + r.w * 0.2f; x < r.x + r.w * 0.8f; x += 1) {
      const auto p = screens.pixelAt({x, r.center().y + 2});
      if (std::abs(p[0] - c.r * 255) < 40 && std::abs(p[1] - c.g * 255) < 40 &&
          std::abs(p[2] - c.b * 255) < 40)
        return true;
    }
    return false;
  }
  static bool near(const Screenshots::Pixel& p, engine::Color c, int tolerance = 30) {
    return std::abs(p[0] - c.r * 255) < tolerance && std::abs(p[1] - c.g * 255) < tolerance &&
           std::abs(p[2] - c.b * 255) < tolerance;
  }

  Screenshots screens;
};

TEST_F(ScatteredScreensTest, ALevelFromItsStartThroughTracingHintsAndTheWin) {
  // A level whose first word is two words (a space between them) and whose next word has four letters.
  const int step = shippedStepWhere([](const web_item2& level) {
    return level.qus.size() >= 2 && level.qus[1].ans.size() >= 4 &&
           std::find(level.qus[0].ans.begin(), level.qus[0].ans.end(), -3) != level.qus[0].ans.end();
  });
  ASSERT_GT(step, 0);
  store().setInt("step", step);
  ASSERT_TRUE(launch(step));
  Manger2& m = controller();
  world->advanceSeconds(0.5);
  const std::vector<int> word0 = controller().web.qus[0].ans;
  ASSERT_GE(word0.size(), 4u);
  // A free tile is a white key.
  EXPECT_GT(Screenshots::brightness(shoot("scattered_start", centre(word0[0]) + engine::Vec2{0, -16})), 0.9f);

  // Mid-trace: three tiles of the first word, and the finger on its way to the fourth.
  pointer().press(pixelOf(word0[0]));
  world->advanceFrames(1);
  for (size_t i = 1; i < 3; ++i) {
    pointer().moveTo(pixelOf(word0[i]));
    world->advanceFrames(1);
  }
  pointer().moveTo((pixelOf(word0[2]) + pixelOf(word0[3])) * 0.5f);
  world->advanceSeconds(0.3);
  const engine::Vec2 between = (centre(word0[0]) + centre(word0[1])) * 0.5f;
  EXPECT_TRUE(near(shoot("scattered_tracing", between), m.trace_view->lineColor));

  // The rest of it, released: on its way to the label, then arrived.
  for (size_t i = 3; i < word0.size(); ++i) {
    pointer().moveTo(pixelOf(word0[i]));
    world->advanceFrames(1);
  }
  EXPECT_EQ(m.selected_btns, word0);
  pointer().release();
  world->advanceFrames(1);
  ASSERT_TRUE(found(0));
  world->advanceSeconds(0.2);
  shoot("scattered_found_flying");
  world->advanceSeconds(0.6);
  EXPECT_TRUE(near(shoot("scattered_found", centre(word0[1]) + engine::Vec2{0, -14}), cycle(0)));
  // The label now holds the word, white on the word's colour.
  const engine::Rect slot = label(0).gameObject().worldRect();
  EXPECT_TRUE(near(screens.pixelAt({slot.x + 6, slot.center().y}), cycle(0), 40));

  // Two hints: the next word's first two letters in green.
  m.showChar();
  m.showChar();
  world->advanceSeconds(0.5);
  shoot("scattered_hinted");
  const std::vector<int> word1 = controller().web.qus[1].ans;
  EXPECT_TRUE(letterIn(word1[0], Manger2::hintLetterColor));
  EXPECT_TRUE(letterIn(word1[1], Manger2::hintLetterColor));
  EXPECT_FALSE(letterIn(word1[2], Manger2::hintLetterColor));

  // A path that is no word: it flashes red and shakes while the line fades, then the tiles are plain.
  trace({word1[2], word1[3]});
  world->advanceSeconds(0.1);
  const auto flashed = shoot("scattered_refused", centre(word1[3]) + engine::Vec2{0, -16});
  EXPECT_GT(flashed[0], flashed[1] + 40);
  world->advanceSeconds(0.6);
  EXPECT_GT(
      Screenshots::brightness(shoot("scattered_refused_after", centre(word1[3]) + engine::Vec2{0, -16})),
      0.9f);

  ASSERT_EQ(solveScattered(*world).failure, "");
  // The last word on its label, in sight, before the burst.
  world->advanceSeconds(TraceView::landedSeconds);
  shoot("scattered_last_word_landed");
  EXPECT_FALSE(frame().won_panel->activeSelf());
  // Beside the word's letters, on its label: the word's colour, not the burst's light.
  const engine::Color label = screens.colourAt(controller().panel_Words.back()->gameObject(), {0.1f, 0.5f});
  EXPECT_LT(Screenshots::brightness(label), 0.85f);
  world->advanceSeconds(0.8);
  shoot("scattered_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(ScatteredScreensTest, ABonusWordOfTheShippedListFlashesAndGoesIntoTheJar) {
  const BonusWordList& list = BonusWordList::of(*world);
  std::vector<int> path;
  const int step = shippedStepWhere([&](const web_item2& level) {
    path = bonusPathIn(level, list);
    return !path.empty();
  });
  ASSERT_GT(step, 0) << "no shipped grid lets a bonus word be traced";
  store().setInt("step", step);
  ASSERT_TRUE(launch(step));
  world->advanceSeconds(0.5);
  trace(path);
  world->advanceSeconds(0.1);
  const Manger2& m = controller();
  EXPECT_EQ(m.bonusWords().count(), 1);
  EXPECT_EQ(m.txt_bonus->text, "1/5");
  EXPECT_TRUE(near(shoot("scattered_bonus_word", centre(path[0]) + engine::Vec2{0, -16}), m.bonus_color, 60))
      << "the tiles flash in the bonus colour";
  world->advanceSeconds(1);
  shoot("scattered_bonus_word_in_the_jar");
  EXPECT_FALSE(found(0));
}

TEST_F(ScatteredScreensTest, TheTutorialStepOpensWithItsPanel) {
  store().setInt("step", 7);
  ASSERT_TRUE(launch(7));
  world->advanceSeconds(0.5);
  shoot("scattered_tutorial");
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  // The card sits clear of the grid it points at.
  const engine::Rect grid = controller().panel_btns_base->worldRect();
  const engine::Rect card = overlay->panel(2)->childNamed("card")->worldRect();
  EXPECT_TRUE(card.y >= grid.y + grid.h || card.y + card.h <= grid.y);
}

}  // namespace
