// Scattered-letters records the launcher refuses because they could never be won, and the limits it lets
// through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/PuzzleKindList.h"

namespace {

struct Case {
  const char* json;
  // Empty: playable.
  const char* fault;
};

TEST(ScatteredValidation, WordsThatShareRevisitOrJumpTilesAreRefusedWithTheReason) {
  engine::World world;
  world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
  registerPuzzleKinds(world);
  const std::vector<Case> cases = {
      {R"({"hh": 1, "vv": 3, "chars": [0, 1, 2], "qus": [{"ans": [0, 1]}, {"ans": [1, 2]}]})",
       "tile 1 is in word 1 and word 2, so once one is found the other can never be"},
      {R"({"hh": 1, "vv": 3, "chars": [0, 1, 2], "qus": [{"ans": [0, 1, 2, 1]}]})",
       "word 1 takes tile 1 twice; a path never comes back to a tile"},
      {R"({"hh": 1, "vv": 3, "chars": [0, 1, 2], "qus": [{"ans": [0, 2]}, {"ans": [1]}]})",
       "word 1 goes from tile 0 to tile 2, which are not neighbours, so it can never be traced"},
      // The space between two words does not break the path.
      {R"({"hh": 1, "vv": 4, "chars": [0, 1, 2, 3], "qus": [{"ans": [0, 1, -3, 3]}, {"ans": [2]}]})",
       "word 1 goes from tile 1 to tile 3, which are not neighbours, so it can never be traced"},
      {R"({"hh": 2, "vv": 3, "chars": [0, 1, 2, 3, 4, 5], "qus": [{"ans": [0, 1, -3, 2, 5, 4, 3]}]})", ""},
      // Across, down and diagonal are all neighbours; one column stacks tiles 0 and 1.
      {R"({"hh": 2, "vv": 2, "chars": [0, 1, 2, 3], "qus": [{"ans": [0, 3, 1, 2]}]})", ""},
      {R"({"hh": 3, "vv": 1, "chars": [0, 1, 2], "qus": [{"ans": [0, 1, 2]}]})", ""},
      {R"({"hh": 1, "vv": 3, "chars": [0, -1, 2], "qus": [{"ans": [0]}, {"ans": [2]}]})", ""},
      {R"({"hh": 1, "vv": 3, "chars": [0, 1, 2], "qus": [{"ans": [0, 1]}]})",
       "tile 2 is in no word, so the level can never be won"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const PreparedLevel level = prepareLevel(LevelLaunch{world, 30, 1}, 2, c.json);
    EXPECT_EQ(level.fault, c.fault);
    EXPECT_EQ(level.handOver != nullptr, std::string(c.fault).empty());
  }
}

}  // namespace
