// Level records of every kind, as a step hands them to the launcher: the input is a first line
// "TYPE STEP PICTURE_SET" and the level's JSON text after it. Whatever the text, prepareLevel gives a
// fault or a level that hands over; it never crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/PuzzleKindList.h"

namespace {

struct Kinds {
  engine::World world;
  Kinds() {
    world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    registerPuzzleKinds(world);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Kinds kinds;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  std::istringstream head{std::string(input.substr(0, newline))};
  int type = 0, step = 1, pictureSet = 1;
  head >> type >> step >> pictureSet;
  const LevelLaunch launch{kinds.world, step, pictureSet};
  PreparedLevel level = prepareLevel(launch, type, input.substr(newline + 1));
  if (level && level.handOver) level.handOver();
  return 0;
}
