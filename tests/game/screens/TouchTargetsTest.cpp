// Every button of every screen, panels included, is at least 44 units on each side, so that a thumb hits it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Script_main/PuzzleKinds.h"
#include "tests/game/GameFixture.h"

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

}  // namespace
