// The main menu prepares the map while it is still: once that idle work is done, the map opened by play
// paints no baked tile in its first frames (it copies the tiles painted ahead) and shows what an
// unprepared renderer draws piece by piece before spare time paints its tiles; a later visit finds the
// tiles still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/IdleWork.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"
#include "tests/game/map/MapFixture.h"

namespace {

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
  return most;
}

class MapPreparationTest : public MapFixture {
 protected:
  struct Screen {
    engine::OffscreenTarget target{414, 896};
    engine::Renderer renderer{target.renderer(), HURUF_SOURCE_DIR "/assets/fonts"};
  };

  // The menu's idle work, run to its end between frames, as the window loop does while it is still.
  void runIdleWork(Screen& screen) {
    world.service<engine::IdleWork>().run(screen.renderer, engine::ViewMapping::of(world),
                                          std::numeric_limits<double>::infinity());
  }
  // The scene's frame, drawn; the tiles it painted.
  int drawn(Screen& screen) {
    screen.renderer.render(world, engine::ViewMapping::of(world));
    return screen.renderer.stats().bakedTilesPainted;
  }
  // Opens the map from the menu as play does, drawing its first two frames (built, then started).
  std::vector<int> openMapDrawing(Screen& screen) {
    world.loadScene("Map");
    std::vector<int> painted;
    for (int i = 0; i < 2; ++i) {
      world.advanceFrames(1);
      painted.push_back(drawn(screen));
    }
    return painted;
  }
};

TEST_F(MapPreparationTest, TheMapOpenedAfterTheMenusPreparationPaintsNoTile) {
  for (int frontier : {1, 37}) {
    SCOPED_TRACE(frontier);
    store().setInt("step", frontier);
    startGame();
    EXPECT_TRUE(world.service<engine::IdleWork>().has("map at " + std::to_string(frontier)))
        << "the menu queued the map's preparation";
    Screen prepared;
    drawn(prepared);
    runIdleWork(prepared);
    EXPECT_FALSE(world.service<engine::IdleWork>().pending()) << "and then it rests";
    EXPECT_EQ(openMapDrawing(prepared), (std::vector<int>{0, 0}));
    const std::vector<std::uint8_t> ahead = prepared.target.rgba();

    // The same map on a renderer that prepared nothing, as when the map is the first thing shown: its
    // frame draws the landscape piece by piece and paints no tile, and shows the same; spare time
    // paints the tiles, and the frames after copy them.
    Screen unprepared;
    EXPECT_EQ(drawn(unprepared), 0);
    EXPECT_LE(largestDifference(ahead, unprepared.target.rgba()), 2);
    EXPECT_TRUE(world.service<engine::IdleWork>().has("baked tiles"));
    runIdleWork(unprepared);
    EXPECT_EQ(drawn(unprepared), 0);
    EXPECT_LE(largestDifference(ahead, unprepared.target.rgba()), 2);
  }
}

TEST_F(MapPreparationTest, LaterVisitsFindTheTilesStillThereAndTheMapPreparesTheNextFrontier) {
  store().setInt("step", 12);
  startGame();
  Screen screen;
  runIdleWork(screen);
  EXPECT_EQ(openMapDrawing(screen), (std::vector<int>{0, 0}));
  // Still on the map: the place it opens at after a win gets its tiles.
  runIdleWork(screen);
  // A long spell elsewhere, every frame drawn, then back on the map one step further, as after a win.
  openScene("Main");
  for (int i = 0; i < 300; ++i) {
    world.advanceFrames(1);
    drawn(screen);
  }
  store().setInt("step", 13);
  EXPECT_EQ(openMapDrawing(screen), (std::vector<int>{0, 0}));
}

}  // namespace
