// Each tutorial panel over an empty themed scene, rendered headless at the design's size into the build
// folder (screenshots/). The check catches a panel whose card is not drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "game/Script_main/LearnManger.h"
#include "game/scenes/SceneBasics.h"
#include "tests/game/GameFixture.h"

namespace {

class LearnScreensTest : public GameFixture {
 protected:
  void SetUp() override {
    world.platform().screenWidth = 414;
    world.platform().screenHeight = 896;
    startGame();
    world.registerScene("Backdrop", [](engine::World& w) { buildSceneBasics(w); });
    std::filesystem::create_directories(folder);
  }
  std::array<int, 4> shoot(const std::string& name, engine::Vec2 at) {
    const auto mapping = engine::ViewMapping::of(world);
    renderer.render(world, mapping);
    EXPECT_TRUE(target.savePng(folder + "/" + name + ".png"));
    const auto pixels = target.rgba();
    const engine::Rect px = mapping.toPixels({at.x, at.y, 0, 0});
    const size_t i = (size_t(px.y) * target.width() + size_t(px.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  std::string folder = HURUF_BINARY_DIR "/screenshots";
  engine::OffscreenTarget target{414, 896};
  engine::Renderer renderer{target.renderer(), HURUF_SOURCE_DIR "/assets/fonts"};
};

TEST_F(LearnScreensTest, EachPanelOverAnEmptyScene) {
  openScene("Backdrop");
  ASSERT_NE(world.instantiate(frame().LearnMangerPref), nullptr);
  auto* overlay = world.findObjectOfType<LearnManger>();
  ASSERT_NE(overlay, nullptr);
  for (auto* panel : {&overlay->type1panel1, &overlay->type1panel2, &overlay->type2panel, &overlay->type3panel,
                      &overlay->type4panel, &overlay->type5panel, &overlay->type6panel}) {
    ASSERT_TRUE(*panel);
    const std::string name = (*panel)->name();
    SCOPED_TRACE(name);
    (*panel)->setActive(true);
    // Past the fade-in, mid-tap.
    world.advanceSeconds(0.6);
    engine::GameObject* card = (*panel)->childNamed("card");
    ASSERT_NE(card, nullptr);
    const engine::Rect r = card->worldRect();
    const auto inside = shoot("learn_" + name, {r.x + 10, r.y + 10});
    EXPECT_GT(inside[0] + inside[1] + inside[2], 3 * 235) << "the card is drawn";
    (*panel)->setActive(false);
  }
}

}  // namespace
