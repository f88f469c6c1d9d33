// On a phone with a notch and a home indicator (insets 47 at the top, 34 at the bottom, at 414 x 896) no
// button of any screen lies under either: the top bars move down, the bottom trays up.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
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

class SafeAreaLayout : public GameFixture {
 protected:
  SafeAreaLayout() { world.platform().safeArea = {kTop, kBottom, 0, 0}; }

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

  // Every shown button on the screen's canvases whose rect reaches into an inset band.
  std::string buttonsUnderTheInsets() {
    std::string found;
    const float halfHeight = world.canvasSize().y / 2;
    for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
      const engine::GameObject& o = button->gameObject();
      if (!onACanvas(o)) continue;  // the map's scrolling steps pass under the bars
      const engine::Rect r = o.worldRect();
      if (r.y + r.h > halfHeight - kTop + 0.5f || r.y < -halfHeight + kBottom - 0.5f) found += " " + o.path();
    }
    return found;
  }
};

TEST_F(SafeAreaLayout, NoButtonOfAnyScreenLiesUnderTheInsets) {
  const char* scenes[] = {"Main", "Map", "Game1", "Game2", "Game4", "Game6", "Game19"};
  startGame();
  for (const std::string scene : scenes) {
    SCOPED_TRACE(scene);
    if (scene == "Main" || scene == "Map")
      openScene(scene);
    else
      ASSERT_TRUE(openLevel(scene));
    world.advanceFrames(2);
    ASSERT_EQ(world.activeSceneName(), scene);
    EXPECT_EQ(buttonsUnderTheInsets(), "");
  }
}

}  // namespace
