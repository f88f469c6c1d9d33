// Every level picture the game ships decodes: the content tool checks that each step's picture paths exist,
// this checks that what is there is a picture the game can show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Resources.h"
#include "engine/ui/Texture.h"

namespace {

TEST(ShippedPictures, EveryLevelPictureDecodes) {
  engine::Resources resources;
  resources.setRoot(HURUF_SOURCE_DIR "/assets");
  const std::filesystem::path root(HURUF_SOURCE_DIR "/assets");
  int pictures = 0;
  for (const char* part : {"part1", "part2", "part3"}) {
    if (!std::filesystem::exists(root / part)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / part)) {
      if (!entry.is_regular_file()) continue;
      const std::string path = std::filesystem::relative(entry.path(), root).string();
      const auto texture = resources.texture(path);
      ++pictures;
      ASSERT_NE(texture, nullptr) << path;
      EXPECT_GE(texture->width(), 64) << path;
      EXPECT_GE(texture->height(), 64) << path;
    }
  }
  EXPECT_GT(pictures, 100);
}

}  // namespace
