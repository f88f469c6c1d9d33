// Where the screens' edge items stand. On a phone with a notch and a home indicator (insets 47 at the top,
// 34 at the bottom, at 414 x 896) no button of any screen lies under either: the top bars move down, the
// bottom trays up. On a desktop window and a tablet the buttons stay in the game's column and the map's
// landscape fills the window.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "game/MapManger.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "game/daily/DailyLaunch.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"

namespace {

constexpr float kTop = 47;
constexpr float kBottom = 34;

bool onACanvas(const engine::GameObject& o) {
  for (const engine::GameObject* at = &o; at; at = at->parent())
    if (at->getComponent<engine::Canvas>()) return true;
  return false;
}

const char* const kScenes[] = {"Main", "Map", "Daily", "Game1", "Game2", "Game3", "Game4", "Game6", "Game19"};

class ScreenEdgesLayout : public GameFixture {
 protected:
  // The canvas follows the camera fitted to the screen, as the app keeps it.
  ScreenEdgesLayout() {
    auto fit = [this] { world.setCanvasSize(engine::ViewMapping::of(world).visibleSize()); };
    world.addHook(engine::World::Phase::Input, fit);
    world.addHook(engine::World::Phase::Late, fit);
  }
  void open(const std::string& scene) {
    if (scene == "Main" || scene == "Map" || scene == "Daily")
      openScene(scene);
    else if (scene == "Game3")
      // The connect letters ships as the daily puzzle, not as steps.
      ASSERT_TRUE(openDailyPuzzle(world));
    else
      ASSERT_TRUE(openLevel(scene));
    world.advanceFrames(2);
    ASSERT_EQ(world.activeSceneName(), scene);
  }

  // The first shipped step of the scene's kind, opened as the frontier.
  bool openLevel(const std::string& scene) {
    const StepRecords shipped = StepRecords::load(world.service<engine::Resources>());
    for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
      if (kind.scene != scene) continue;
      for (size_t i = 0; i < shipped.steps.size(); ++i) {
        if (shipped.steps[i].type != kind.type) continue;
        const int step = static_cast<int>(i) + 1;
        store().setInt("step", step);
        return launchShippedStep(world, step, scene);
      }
    }
    return false;
  }

  // The paths of the shown buttons on the screen's canvases (the map's scrolling steps pass under the bars)
  // whose rect `outside` says is out of place.
  template <class F>
  std::string buttonsWhere(F outside) {
    std::string found;
    for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
      const engine::GameObject& o = button->gameObject();
      if (!onACanvas(o) || !outside(o.worldRect())) continue;
      // Appended in two steps: GCC 12 at -O3 reports `" " + std::string` as a copy past the string (a false
      // stringop-overflow).
      found += ' ';
      found += o.path();
    }
    return found;
  }
};

TEST_F(ScreenEdgesLayout, NoButtonOfAnyScreenLiesUnderThePhonesInsets) {
  world.platform().safeArea = {kTop, kBottom, 0, 0};
  startGame();
  for (const std::string scene : kScenes) {
    SCOPED_TRACE(scene);
    open(scene);
    const float half = world.canvasSize().y / 2;
    EXPECT_EQ(buttonsWhere([&](engine::Rect r) {
                return r.y + r.h > half - kTop + 0.5f || r.y < -half + kBottom - 0.5f;
              }),
              "");
  }
}

TEST_F(ScreenEdgesLayout, OnADesktopAndATabletTheButtonsStayInTheColumnAndTheMapFillsTheWindow) {
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{1280, 720}, Screen{768, 1024}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    world.platform().screenWidth = screen.width;
    world.platform().screenHeight = screen.height;
    startGame();
    for (const std::string scene : kScenes) {
      SCOPED_TRACE(scene);
      open(scene);
      ASSERT_GT(world.canvasSize().x, 500) << "the canvas is wider than the column";
      EXPECT_EQ(buttonsWhere([](engine::Rect r) { return r.x < -207.5f || r.x + r.w > 207.5f; }), "");
      if (scene != "Map") continue;
      const engine::GameObject* art =
          world.findObjectOfType<MapManger>()->parent_btns->parent()->childNamed("map_art");
      ASSERT_NE(art, nullptr);
      const engine::Rect r = art->worldRect();
      EXPECT_LE(r.x, -world.canvasSize().x / 2);
      EXPECT_GE(r.x + r.w, world.canvasSize().x / 2);
    }
  }
}

}  // namespace
