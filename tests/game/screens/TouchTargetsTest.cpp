// Every button of every screen, panels included, is at least 44 units on each side, so that a thumb hits it;
// and on the real screen at least 44 points, the cells of every kind and of the largest grids included.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "game/daily/DailyLaunch.h"
#include "game/puzzles/connect_letters/Btn3.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "game/puzzles/quick_question/Square19.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"

namespace {

constexpr float kSmallestTarget = 44;

class TouchTargetsTest : public StartedGameFixture {
 protected:
  // Each button of the scene now open and of the kept objects that is smaller than a thumb.
  std::vector<std::string> smallButtons() {
    std::vector<std::string> out;
    for (engine::Button* button : world.findObjectsOfType<engine::Button>(true)) {
      const engine::Rect r = button->gameObject().worldRect();
      if (r.w < kSmallestTarget - 0.01f || r.h < kSmallestTarget - 0.01f)
        out.push_back(button->gameObject().name() + " " + std::to_string(r.w) + " x " + std::to_string(r.h));
    }
    return out;
  }
};

TEST_F(TouchTargetsTest, EveryButtonOfEveryScreenIsAtLeast44UnitsEachWay) {
  std::vector<std::string> scenes = {"Main", "Map", "finsh"};
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) scenes.push_back(kind.scene);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    openScene(scene);
    EXPECT_EQ(smallButtons(), std::vector<std::string>{});
  }
}

// A grid of `hh` strips of `vv` cells: one answer along the top row, one down the first strip.
web_item1 cornerLevel(int hh, int vv) {
  web_item1 w;
  w.hh = hh;
  w.vv = vv;
  w.chars.assign(static_cast<size_t>(hh * vv), -1);
  Qus1 across{{}, "عبر", false}, down{{}, "نزولاً", false};
  for (int i = 0; i < hh; ++i) across.ans.push_back(i * vv);
  for (int j = 0; j < vv; ++j) down.ans.push_back(j);
  for (int cell : across.ans) w.chars[static_cast<size_t>(cell)] = cell / vv;
  for (int cell : down.ans) w.chars[static_cast<size_t>(cell)] = 10 + cell;
  w.qus = {across, down};
  return w;
}

// On the real screen: a phone's points, at the sizes players have, from the smallest to a tablet. The
// camera shows the design's 414 x 896 units whole, so a small screen gives a unit fewer points.
class TouchPointsTest : public GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    // A phone at two pixels a point, as most are.
    world.platform().pixelsPerPoint = 2;
    world.platform().screenWidth = 2 * GetParam().first;
    world.platform().screenHeight = 2 * GetParam().second;
    // The canvas follows the camera fitted to the screen, as the app keeps it.
    auto fit = [this] { world.setCanvasSize(engine::ViewMapping::of(world).visibleSize()); };
    world.addHook(engine::World::Phase::Input, fit);
    world.addHook(engine::World::Phase::Late, fit);
    startGame();
  }
  float pointsPerUnit() {
    return engine::ViewMapping::of(world).pixelsPerUnit() / world.platform().pixelsPerPoint;
  }
  // Every shown target of type T smaller than `least` points either way.
  template <class T>
  void addSmall(std::vector<std::string>& out, float least, bool hiddenToo = false) {
    const float scale = pointsPerUnit();
    for (T* target : world.findObjectsOfType<T>(hiddenToo)) {
      const engine::Rect r = target->gameObject().worldRect();
      const float w = r.w * scale, h = r.h * scale;
      if (w < least - 0.01f || h < least - 0.01f)
        out.push_back(target->gameObject().name() + " " + std::to_string(int(w)) + " x " +
                      std::to_string(int(h)));
    }
  }
  // The buttons, and the cells a finger taps or drags over that are not buttons: letter tiles, answer
  // cells, question squares, the wheel's letters.
  std::vector<std::string> smallInPoints(float least = kSmallestTarget) {
    std::vector<std::string> out;
    addSmall<engine::Button>(out, least, true);
    addSmall<Btn2>(out, least);
    addSmall<Square4>(out, least);
    addSmall<Square19>(out, least);
    addSmall<Btn3>(out, least);
    return out;
  }
};

// Buttons grown for a thumb must not grow into each other: two of them on the same screen sharing ground
// is a layout that came apart.
// Where a finger can press a button: its rectangle, inside the window of a scroll view it lies in.
engine::Rect pressable(engine::GameObject& object) {
  engine::Rect r = object.worldRect();
  const std::optional<engine::DrawItem> item = drawItemOf(object, engine::ViewMapping::of(object.world()));
  if (!item || !item->clip) return r;
  const engine::Rect c = *item->clip;
  const float x = std::max(r.x, c.x), y = std::max(r.y, c.y);
  return {x, y, std::max(0.0f, std::min(r.x + r.w, c.x + c.w) - x), std::max(0.0f, std::min(r.y + r.h, c.y + c.h) - y)};
}

std::vector<std::string> overlappingButtons(const std::vector<engine::Button*>& all) {
  std::vector<engine::Button*> shown;
  for (engine::Button* button : all)
    if (button->gameObject().activeInHierarchy()) shown.push_back(button);
  std::vector<std::string> out;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const engine::Rect a = pressable(shown[i]->gameObject()), b = pressable(shown[j]->gameObject());
      const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      if (w > 1 && h > 1)
        out.push_back(shown[i]->gameObject().name() + " / " + shown[j]->gameObject().name());
    }
  return out;
}

TEST_P(TouchPointsTest, EveryButtonOfEveryScreenIsAtLeast44PointsEachWay) {
  std::vector<std::string> scenes = {"Main", "Map", "finsh"};
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) scenes.push_back(kind.scene);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    openScene(scene);
    world.advanceSeconds(1);
    EXPECT_EQ(smallInPoints(), std::vector<std::string>{});
    // The map's steps stand close along their road, as they always have; everything else apart.
    if (scene != "Map") {
      EXPECT_EQ(overlappingButtons(world.findObjectsOfType<engine::Button>(false)),
                std::vector<std::string>{});
    }
  }
  // Each of the frame's panels over the menu.
  openScene("Main");
  for (engine::Ref<engine::GameObject> panel :
       {frame().won_panel, frame().panel_Review, frame().panel_Qut, frame().panel_video,
        frame().panel_no_video, frame().panel_settings, CoinsManger::instance->panel_buy_coins}) {
    ASSERT_TRUE(panel);
    SCOPED_TRACE(panel->name());
    panel->setActive(true);
    world.advanceSeconds(1);
    EXPECT_EQ(overlappingButtons(panel->getComponentsInChildren<engine::Button>()),
              std::vector<std::string>{});
    panel->setActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchPointsTest,
                         ::testing::Values(std::pair{320, 568}, std::pair{360, 640}, std::pair{414, 896},
                                           std::pair{768, 1024}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.first) + "x" +
                                  std::to_string(screen.param.second);
                         });

// Each kind on a real level, so that its cells are built: the first shipped step of each, and the day's
// connect-letters puzzle.
TEST_P(TouchPointsTest, TheCellsOfEveryKindOnItsFirstLevelReachAThumb) {
  const StepRecords shipped = StepRecords::load(world.service<engine::Resources>());
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    SCOPED_TRACE(kind.scene);
    if (kind.scene == "Game3") {
      ASSERT_TRUE(openDailyPuzzle(world));
    } else {
      size_t i = 0;
      while (i < shipped.steps.size() && shipped.steps[i].type != kind.type) ++i;
      if (i == shipped.steps.size()) continue;
      store().setInt("step", static_cast<int>(i) + 1);
      ASSERT_TRUE(launchShippedStep(world, static_cast<int>(i) + 1, kind.scene));
    }
    world.advanceSeconds(1);
    ASSERT_EQ(world.activeSceneName(), kind.scene);
    EXPECT_EQ(smallInPoints(), std::vector<std::string>{});
  }
}

// A full grid of `hh` rows of `vv` tiles, each row a word.
web_item2 fullGrid(int hh, int vv) {
  web_item2 level;
  level.hh = hh;
  level.vv = vv;
  level.chars.clear();
  for (int k = 0; k < hh * vv; ++k) level.chars.push_back(1 + k % 20);
  level.qus.assign(static_cast<size_t>(hh), Qus2{});
  for (int k = 0; k < hh * vv; ++k) level.qus[static_cast<size_t>(k / vv)].ans.push_back(k);
  return level;
}

// Letter tiles reach a thumb at every screen: the bands above the grid close up on small phones. Eight
// columns cannot on a 320-point screen (40 points each at most); there the tiles take the whole width.
TEST_P(TouchPointsTest, ScatteredLetterTilesOfTheLargestGridsReachAThumb) {
  const float screenPoints = static_cast<float>(GetParam().first);
  for (const auto& [hh, vv] : std::vector<std::pair<int, int>>{{7, 7}, {6, 8}, {7, 8}, {7, 6}, {3, 4}}) {
    SCOPED_TRACE(std::to_string(hh) + " x " + std::to_string(vv));
    HandOver::in(world).of<ScatteredHandOver>().web = fullGrid(hh, vv);
    frame().now_step = 30;
    openScene("Game2");
    world.advanceSeconds(1);
    auto* manger = world.findObjectOfType<Manger2>();
    ASSERT_NE(manger, nullptr);
    ASSERT_EQ(manger->btns.size(), static_cast<size_t>(hh * vv));
    const float least = std::min(kSmallestTarget, 0.97f * screenPoints / static_cast<float>(vv));
    EXPECT_EQ(smallInPoints(least), std::vector<std::string>{});
    EXPECT_EQ(overlappingButtons(world.findObjectsOfType<engine::Button>(false)), std::vector<std::string>{});
  }
}

// The largest shipped crossword, and grids of nine strips or nine rows: every cell and key reaches a thumb
// at every size (on a small phone the grid pans rather than shrink its cells), and none lies under another
// where a finger can press it.
TEST_P(TouchPointsTest, TheCellsOfTheLargestCrosswordGridsAndTheirKeysReachAThumb) {
  const StepRecords shipped = StepRecords::load(world.service<engine::Resources>());
  const auto cells = [](const engine::Json& level) { return level.value("hh", 0) * level.value("vv", 0); };
  int largest = 0;
  for (size_t i = 0; i < shipped.steps.size(); ++i)
    if (shipped.steps[i].type == 1 && shipped.steps[i].json.is_object() &&
        (!largest || cells(shipped.steps[i].json) > cells(shipped.steps[size_t(largest) - 1].json)))
      largest = static_cast<int>(i) + 1;
  ASSERT_NE(largest, 0);
  const std::vector<std::pair<int, int>> made = {{9, 9}, {8, 9}, {5, 9}, {9, 5}};
  for (size_t n = 0; n <= made.size(); ++n) {
    if (n == 0) {
      SCOPED_TRACE("shipped step " + std::to_string(largest));
      store().setInt("step", largest);
      ASSERT_TRUE(launchShippedStep(world, largest, "Game1"));
    } else {
      CrosswordHandOver& given = HandOver::in(world).of<CrosswordHandOver>();
      given.w = cornerLevel(made[n - 1].first, made[n - 1].second);
      given.myTexture.assign(given.w.qus.size(), nullptr);
      frame().now_step = 5;
      openScene("Game1");
    }
    auto* manger = world.findObjectOfType<Manger1>();
    ASSERT_NE(manger, nullptr);
    SCOPED_TRACE(std::to_string(manger->w.hh) + " strips of " + std::to_string(manger->w.vv));
    ASSERT_EQ(manger->squares.size(), static_cast<size_t>(manger->w.hh * manger->w.vv));
    // A question chosen: the stand's keys are up too.
    for (auto& square : manger->squares)
      if (!square->isHide) {
        square->Click();
        break;
      }
    world.advanceSeconds(0.5);
    ASSERT_TRUE(manger->stand_btn->gameObject().activeSelf());
    EXPECT_EQ(smallInPoints(), std::vector<std::string>{});
    EXPECT_EQ(overlappingButtons(world.findObjectsOfType<engine::Button>(false)), std::vector<std::string>{});
  }
}

}  // namespace
