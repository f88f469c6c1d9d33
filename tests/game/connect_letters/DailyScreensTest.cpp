// The daily screens rendered headless at a tall phone, a small phone and a tablet (414 x 896, 360 x 640 and
// 768 x 1024 pixels): the daily screen with its calendar, the wheel mid-drag, a bonus word on its way into
// the jar, and the win. The pictures land in the build folder (screenshots/) for a person to look at; the
// test checks that the wheel, the word above it and the grid keep apart and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"
#include "game/puzzles/connect_letters/ConnectValidation.h"
#include "tests/game/Screenshots.h"
#include "tests/game/connect_letters/ConnectFixture.h"

namespace {

class DailyScreensTest : public ConnectFixture {
 protected:
  void useScreen(int width, int height) {
    world->platform().screenWidth = width;
    world->platform().screenHeight = height;
    // The canvas follows the camera fitted to the screen, as the app keeps it.
    auto fit = [this] { world->setCanvasSize(engine::ViewMapping::of(*world).visibleSize()); };
    world->addHook(engine::World::Phase::Input, fit);
    world->addHook(engine::World::Phase::Late, fit);
    world->loadScene("Main");
    world->advanceFrames(2);
  }
  void shoot(const std::string& what, const std::string& size) {
    world->advanceFrames(1);
    Screenshots screens(world->platform().screenWidth, world->platform().screenHeight);
    screens.shoot(*world, "daily_" + what + "_" + size);
  }
  engine::Rect rectOf(const engine::GameObject& o) { return o.worldRect(); }
};

TEST_F(DailyScreensTest, TheDailyScreenTheWheelTheJarAndTheWinAtThreeSizes) {
  struct Size {
    int width, height;
  };
  // Each size plays a day of its own: the store (and the days won) carries over from one to the next.
  int day = 7;
  for (const Size size : {Size{414, 896}, Size{360, 640}, Size{768, 1024}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    restartGame();
    // The shipped puzzles and words, as a player meets them.
    DailyPool shipped;
    ASSERT_EQ(
        readDailyPool(testfiles::readFile(HURUF_SOURCE_DIR "/assets/game_data/daily_puzzles.json"), shipped),
        "");
    useDailyPool(*world, std::move(shipped));
    const std::string words = testfiles::readFile(HURUF_SOURCE_DIR "/assets/game_data/bonus_words.txt");
    world->service<BonusWordList>() = BonusWordList::parse(words);
    useScreen(size.width, size.height);
    // Two days won before this one, with a day missed between them.
    const engine::LocalDate today{2027, 1, day};
    record().addDates({today.dayNumber() - 3, today.dayNumber() - 1});
    setToday(today.text());
    day += 7;
    world->loadScene("Daily");
    world->advanceFrames(2);
    shoot("screen", name);

    Manger3& m = openDaily();
    const web_item3 web = m.web;
    // The first daily puzzle opens with its card and the hand over the first word.
    world->advanceSeconds(1.1);
    shoot("start", name);
    // Mid-drag: three letters of the first word, the finger held on the third.
    const std::vector<int> tiles = m.board().tilesSpelling(web.words[0].word);
    auto& input = world->service<engine::PointerInput>();
    for (size_t i = 0; i < 3; ++i) {
      const engine::Vec2 c = m.tileAt(tiles[i])->gameObject().worldRect().center();
      const engine::Rect px = engine::ViewMapping::of(*world).toPixels({c.x, c.y, 0, 0});
      i == 0 ? input.press({px.x, px.y}) : input.moveTo({px.x, px.y});
      world->advanceFrames(1);
    }
    shoot("drag", name);
    EXPECT_EQ(m.board().path().size(), 3u);
    // The word above the wheel stays clear of the grid and of the tiles.
    const engine::Rect preview = rectOf(*m.preview);
    for (const Square3& square : m.squares)
      if (square.object) {
        EXPECT_GT(rectOf(*square.object).y, preview.y + preview.h) << square.object->name();
      }
    for (const auto& tile : m.btns) EXPECT_LT(rectOf(tile->gameObject()).y + 70, preview.y + 4);
    input.release();
    world->advanceFrames(2);

    // A word of the bonus list that the wheel spells, on its way into the jar.
    std::string bonus;
    std::istringstream lines(words);
    for (std::string line; bonus.empty() && std::getline(lines, line);) {
      const bool inGrid =
          std::any_of(web.words.begin(), web.words.end(), [&](const Word3& w) { return w.word == line; });
      const bool inJar = std::count(m.bonusFound().begin(), m.bonusFound().end(), line) > 0;
      if (line[0] != '#' && !inGrid && !inJar && lettersOf(line).size() >= 3 &&
          !m.board().tilesSpelling(line).empty())
        bonus = line;
    }
    ASSERT_FALSE(bonus.empty()) << "no bonus word for " << web.id;
    const size_t inJar = m.bonusFound().size();
    ASSERT_TRUE(trace(bonus));
    world->advanceSeconds(0.12);
    shoot("bonus", name);
    EXPECT_EQ(m.jar_count->text, std::to_string(inJar + 1));

    for (const Word3& w : web.words) ASSERT_TRUE(trace(w.word));
    world->advanceSeconds(Manger3::wonDelay + 0.4);
    shoot("won", name);
    EXPECT_TRUE(m.panel_daily_won->activeSelf());
    const float half = world->canvasSize().y / 2;
    for (const auto& tile : m.btns)
      EXPECT_GT(rectOf(tile->gameObject()).y, -half) << "the wheel is on the screen";
  }
}

}  // namespace
