// A baked sprite batch looks as it does drawn piece by piece, is painted once, and is painted again
// when what it shows changes; a frame that would paint more than a row of tiles draws the pieces and
// leaves the tiles to spare time. Painted ahead (from an object of the same look that is never drawn), its
// first frame copies tiles only, and the tiles wait through frames that do not draw it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/BakedLayer.h"
#include "engine/render/IdleWork.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteBatch.h"

using namespace engine;
using rendertest::RenderScene;

namespace {

// A landscape bigger than one tile both ways: an opaque gradient ground under translucent pieces, some
// of them across the tiles' edges.
struct Landscape : RenderScene {
  Landscape() : RenderScene(700, 1300) {
    auto& land = add("land", {0, 0}, {600, 1200});
    auto& ground = land.addComponent<Image>();
    ground.material = std::make_shared<Material>();
    ground.material->setColor("_ColorA", {0.95f, 0.74f, 0.62f, 1});
    ground.material->setColor("_ColorB", {0.97f, 0.86f, 0.58f, 1});
    ground.material->setColor("_ColorC", {0.62f, 0.84f, 0.49f, 1});
    batch = &land.addComponent<SpriteBatch>();
    for (int i = 0; i < 40; ++i)
      batch->add(nullptr, {float(i % 5) * 110 - 220, float(i / 5) * 150 - 520}, {140, 90},
                 {0.2f + 0.02f * float(i), 0.5f, 0.3f, 0.55f});
    world.advanceFrames(1);
  }
  std::vector<std::uint8_t> drawn() {
    frame();
    return target.rgba();
  }
  SpriteBatch* batch = nullptr;
};

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

// The tiles that a frame left to spare time, painted: how many.
int paintMissing(Landscape& scene) {
  EXPECT_TRUE(scene.world.service<IdleWork>().has("baked tiles")) << "the frame queued them as idle work";
  int painted = 0;
  while (scene.renderer.paintMissingTile()) ++painted;
  return painted;
}

TEST(BakedLayer, LooksAsDrawnPieceByPieceAndIsPaintedOnceUntilItChanges) {
  Landscape scene;
  const auto live = scene.drawn();

  scene.batch->bake = true;
  // Its first view would paint a screenful of tiles: that frame draws the pieces, spare time paints.
  const auto first = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0);
  EXPECT_LE(largestDifference(live, first), 2);
  EXPECT_GT(paintMissing(scene), 1) << "more than one tile covers the landscape";
  const auto baked = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0) << "the next frame copies the tiles";
  EXPECT_LE(largestDifference(live, baked), 2);
  EXPECT_EQ(scene.pixel(5, 5), scene.background) << "nothing outside the landscape";
  EXPECT_EQ(scene.drawn(), baked);

  // A changed piece shows at once, and is painted in after.
  scene.batch->add(nullptr, {0, 0}, {300, 300}, {0.1f, 0.1f, 0.6f, 1});
  scene.drawn();
  EXPECT_EQ(scene.pixel(350, 650), (rendertest::Pixel{26, 26, 153, 255}));
  EXPECT_GT(paintMissing(scene), 0);
  const auto changed = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0);
  EXPECT_EQ(scene.pixel(350, 650), (rendertest::Pixel{26, 26, 153, 255}));
  scene.batch->bake = false;
  EXPECT_LE(largestDifference(scene.drawn(), changed), 2);
}

TEST(BakedLayer, ARowScrolledIntoViewIsPaintedInItsFrameAJumpIsNot) {
  Landscape scene;
  scene.batch->bake = true;
  GameObject& land = scene.batch->gameObject();
  const auto scrollTo = [&](float y) {
    land.rect().anchoredPosition.y = y;
    scene.world.advanceFrames(1);
    scene.drawn();
    return scene.renderer.stats().bakedTilesPainted;
  };
  // Most of the landscape below the screen's bottom edge: one row of three tiles shows, then two.
  EXPECT_EQ(scrollTo(-1000), 3);
  EXPECT_EQ(scrollTo(-800), 3);
  // Scrolled by more than a row at once: drawn piece by piece, the tiles left to spare time.
  EXPECT_EQ(scrollTo(0), 0);
  EXPECT_GT(paintMissing(scene), 3);
  const auto baked = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0);
  scene.batch->bake = false;
  EXPECT_LE(largestDifference(scene.drawn(), baked), 2);
}

TEST(BakedLayer, FollowsItsObjectWithoutBeingPaintedAgain) {
  Landscape scene;
  scene.batch->bake = true;
  scene.drawn();
  // Moved by whole pixels: the same tiles, copied elsewhere.
  scene.batch->gameObject().rect().anchoredPosition.y += 40;
  scene.world.advanceFrames(1);
  const auto moved = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0);
  scene.batch->bake = false;
  EXPECT_LE(largestDifference(scene.drawn(), moved), 2);
}

TEST(BakedLayer, PaintedAheadFromAnInactiveTwinTheFirstFrameOnlyCopiesTilesAndTheyWait) {
  Landscape scene;
  scene.batch->bake = true;
  GameObject& land = scene.batch->gameObject();
  const Rect place = drawItemOf(land, scene.mapping)->rect;
  // The same look on an object that is never drawn, as a screen prepares the next one's landscape.
  GameObject& twin = scene.world.createObject("twin");
  twin.setActive(false);
  for (const auto& component : land.components())
    if (auto* image = dynamic_cast<Image*>(component.get())) {
      twin.addComponent<Image>().material = image->material;
    }
  auto& pieces = twin.addComponent<SpriteBatch>();
  pieces.setPieces(scene.batch->pieces());
  pieces.bake = true;
  land.setActive(false);

  int painted = 0;
  while (scene.renderer.bakeAhead(twin, place, scene.mapping)) ++painted;
  EXPECT_GT(painted, 1) << "one tile a call, more than one to cover the landscape";
  EXPECT_FALSE(scene.renderer.bakeAhead(twin, place, scene.mapping)) << "nothing left";

  // Frames without the landscape, more than enough to release tiles that were only drawn.
  for (int i = 0; i < BakedLayer::kEvictAfterFrames + 5; ++i) scene.drawn();
  land.setActive(true);
  scene.world.advanceFrames(1);
  const auto ahead = scene.drawn();
  EXPECT_EQ(scene.renderer.stats().bakedTilesPainted, 0) << "its first frame copies the tiles painted ahead";
  scene.batch->bake = false;
  EXPECT_LE(largestDifference(scene.drawn(), ahead), 2) << "and they hold what drawing it shows";
}

}  // namespace
