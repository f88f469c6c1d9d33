// Each tutorial panel over an empty themed scene, rendered headless at the design's size into the build
// folder (screenshots/). The check catches a panel whose card is not drawn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Script_main/LearnManger.h"
#include "game/scenes/SceneBasics.h"
#include "tests/game/GameFixture.h"
#include "tests/game/Screenshots.h"

namespace {

class LearnScreensTest : public StartedGameFixture {
 protected:
  void SetUp() override {
    StartedGameFixture::SetUp();
    world.registerScene("Backdrop", [](engine::World& w) { buildSceneBasics(w); });
  }
  Screenshots::Pixel shoot(const std::string& name, engine::Vec2 at) {
    screens.shoot(world, name);
    return screens.pixelAt(at);
  }

  Screenshots screens;
};

TEST_F(LearnScreensTest, EachPanelOverAnEmptyScene) {
  openScene("Backdrop");
  ASSERT_NE(world.instantiate(frame().LearnMangerPref), nullptr);
  auto* overlay = world.findObjectOfType<LearnManger>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_FALSE(overlay->panels.empty());
  for (const auto& [type, panels] : overlay->panels)
    for (const engine::Ref<engine::GameObject>& panel : panels) {
      const std::string name = panel->name();
      SCOPED_TRACE(name);
      panel->setActive(true);
      // Past the fade-in, mid-tap.
      world.advanceSeconds(0.6);
      engine::GameObject* card = panel->childNamed("card");
      ASSERT_NE(card, nullptr);
      const engine::Rect r = card->worldRect();
      const auto inside = shoot("learn_" + name, {r.x + 10, r.y + 10});
      EXPECT_GT(inside[0] + inside[1] + inside[2], 3 * 235) << "the card is drawn";
      panel->setActive(false);
    }
}

}  // namespace
