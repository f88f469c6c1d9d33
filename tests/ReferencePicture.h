// A rendered picture compared with a committed reference picture within a tolerance, so that a layout
// fault fails a test while a changed anti-aliased edge does not. HURUF_UPDATE_REFERENCES=1 writes the
// references instead; a mismatch leaves the actual picture under the build folder (render-actual/).
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/render/OffscreenTarget.h"

namespace reference {

// A pixel matches when no channel is off by more than this; 99% of the pixels must match.
inline constexpr int kChannelTolerance = 12;
inline constexpr double kMatchingShare = 0.99;

// `folder` is relative to the source tree, e.g. "tests/game/reference".
inline void expectMatches(const engine::OffscreenTarget& target, const std::string& folder,
                          const std::string& name) {
  const std::string file = HURUF_SOURCE_DIR "/" + folder + "/" + name + ".png";
  if (const char* update = std::getenv("HURUF_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    ASSERT_TRUE(target.savePng(file));
    std::cout << "wrote " << file << "\n";
    return;
  }
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << file << " is missing; run with HURUF_UPDATE_REFERENCES=1 to make it";
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(expected, nullptr);
  const auto actual = target.rgba();
  int matching = 0;
  const bool sameSize = expected->w == target.width() && expected->h == target.height();
  if (sameSize) {
    for (int y = 0; y < expected->h; ++y) {
      const auto* row =
          static_cast<const std::uint8_t*>(expected->pixels) + static_cast<size_t>(y) * expected->pitch;
      for (int x = 0; x < expected->w; ++x) {
        const auto* a = &actual[(static_cast<size_t>(y) * expected->w + x) * 4];
        bool near = true;
        for (int c = 0; c < 4; ++c) near &= std::abs(int(a[c]) - int(row[x * 4 + c])) <= kChannelTolerance;
        matching += near;
      }
    }
  }
  const double share = sameSize ? double(matching) / (double(expected->w) * expected->h) : 0.0;
  SDL_FreeSurface(expected);
  if (share < kMatchingShare) {
    const std::filesystem::path dir = std::filesystem::path(HURUF_BINARY_DIR) / "render-actual";
    std::filesystem::create_directories(dir);
    const std::string out = (dir / (name + ".png")).string();
    target.savePng(out);
    ADD_FAILURE() << name << ": " << share * 100 << "% of the pixels match the reference (size "
                  << (sameSize ? "equal" : "differs") << "); actual picture: " << out;
  }
}

}  // namespace reference
