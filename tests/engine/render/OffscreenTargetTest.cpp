// Headless drawing targets and screenshots: what was drawn comes back as RGBA and as PNG, failures
// return false with a line that names the cause.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"

using namespace engine;

namespace {

// Decodes a PNG into tightly packed RGBA bytes, the layout it is compared with. A file that cannot
// be loaded gives an empty vector, which then fails the comparison.
std::vector<std::uint8_t> readPng(const std::string& path) {
  std::vector<std::uint8_t> out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, which may include padding, while only w * 4 bytes of each are
    // copied.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    out.insert(out.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

TEST(OffscreenTarget, DrawnPixelsComeBackAsRgbaAndPng) {
  // Unequal, odd sides make swapped dimensions or padded rows show up: a row is 28 bytes.
  OffscreenTarget target(7, 5);
  ASSERT_NE(target.renderer(), nullptr);
  SDL_SetRenderDrawColor(target.renderer(), 10, 20, 30, 255);
  SDL_RenderClear(target.renderer());
  SDL_SetRenderDrawColor(target.renderer(), 200, 100, 50, 255);
  // The last pixel of the last row: it starts at byte (4 * 7 + 6) * 4 = 136 of 140, so a flipped
  // image would put it elsewhere.
  const SDL_Rect dot{6, 4, 1, 1};
  SDL_RenderFillRect(target.renderer(), &dot);

  const auto rgba = target.rgba();
  ASSERT_EQ(rgba.size(), 7u * 5 * 4);
  EXPECT_EQ((std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4)),
            (std::vector<std::uint8_t>{10, 20, 30, 255}));
  EXPECT_EQ((std::vector<std::uint8_t>(rgba.end() - 4, rgba.end())),
            (std::vector<std::uint8_t>{200, 100, 50, 255}));

  const std::string dir = HURUF_BINARY_DIR "/offscreen-test";
  // savePng() does not create missing folders, as the failure test below relies on.
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(target.savePng(dir + "/target.png"));
  EXPECT_EQ(readPng(dir + "/target.png"), rgba);
  ASSERT_TRUE(saveScreenshot(target.renderer(), dir + "/screenshot.png"));
  EXPECT_EQ(readPng(dir + "/screenshot.png"), rgba);
}

TEST(OffscreenTarget, FailuresReturnFalseWithTheCause) {
  LogCapture log;
  // A zero width leaves an object without a renderer, whose methods can still be called and report
  // failure.
  OffscreenTarget bad(0, 10);
  EXPECT_EQ(bad.renderer(), nullptr);
  EXPECT_TRUE(bad.rgba().empty());
  EXPECT_FALSE(bad.savePng(HURUF_BINARY_DIR "/never.png"));
  EXPECT_TRUE(log.containsError("must be positive"));

  EXPECT_FALSE(saveScreenshot(nullptr, HURUF_BINARY_DIR "/never.png"));
  EXPECT_TRUE(log.containsError("no renderer"));

  // A valid target, so the missing folder alone causes the failure.
  OffscreenTarget good(4, 4);
  EXPECT_FALSE(good.savePng(HURUF_BINARY_DIR "/no/such/folder/shot.png"));
  EXPECT_TRUE(log.containsError("no/such/folder/shot.png"));
}

}  // namespace
