// The registry joins the table of kinds with the kinds' code: a row without code, a row that repeats a type
// or a scene, and code without a row are named in the log and left out, and a table that cannot be read
// leaves no kind (said once).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/PuzzleKindList.h"

namespace {

// Each test gets its own temporary asset root with an empty game_data folder, so registration
// reads the table the test wrote or finds none. The folder is removed with the fixture.
class PuzzleKindTableTest : public ::testing::Test {
 protected:
  PuzzleKindTableTest() {
    std::filesystem::create_directories(root / "game_data");
    world.service<engine::Resources>().setRoot(root.string());
  }
  ~PuzzleKindTableTest() override { std::filesystem::remove_all(root); }
  void writeTable(const std::string& text) {
    std::ofstream(root / "game_data" / "puzzle_kinds.json") << text;
  }

  // The process id and the test's name keep the folders apart, so tests running in parallel
  // processes cannot delete each other's table.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("huruf-kinds-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::World world;
};

TEST_F(PuzzleKindTableTest, ShippedTableNamesEveryKindOnce) {
  // Replaces the temporary root from the constructor, and has to come before registration, which
  // reads the table.
  world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
  engine::LogCapture log;
  registerPuzzleKinds(world);
  EXPECT_FALSE(log.containsError("Puzzle kind"));
  EXPECT_EQ(world.service<PuzzleKinds>().all().size(), puzzleKindCode().size());
  const PuzzleKind* quick = world.service<PuzzleKinds>().byScene("Game19");
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->type, 19);
  EXPECT_EQ(quick->name, "quick_question");
}

TEST_F(PuzzleKindTableTest, ARowWithoutCodeAndCodeWithoutARowAreNamedAndLeftOut) {
  // The crossword row takes type 1 and "Game1". The four_pictures row has the free type 4 but
  // repeats that scene, and one clash is enough to drop it. With ghost lacking code, three rows
  // leave one kind.
  writeTable(R"({"kinds": [
      {"kind": "crossword", "type": 1, "scene": "Game1", "title": " - x", "pictures": "{part}/type1/web{set}"},
      {"kind": "ghost", "type": 7, "scene": "Game7", "title": " - y", "pictures": ""},
      {"kind": "four_pictures", "type": 4, "scene": "Game1", "title": " - z", "pictures": ""}]})");
  engine::LogCapture log;
  registerPuzzleKinds(world);
  EXPECT_TRUE(log.containsError("Puzzle kind 'ghost' of the table of kinds has no code"));
  EXPECT_TRUE(log.containsError("Puzzle kind 'quick_question' has no row in the table of kinds"));
  EXPECT_TRUE(
      log.containsError("Puzzle kind 'four_pictures' of the table of kinds repeats type 4 or scene 'Game1'"));
  ASSERT_EQ(world.service<PuzzleKinds>().all().size(), 1u);
  EXPECT_EQ(world.service<PuzzleKinds>().all()[0].scene, "Game1");
  EXPECT_EQ(world.service<PuzzleKinds>().byType(7), nullptr);
}

TEST_F(PuzzleKindTableTest, AnUnreadableTableLeavesNoKindAndSaysSoOnce) {
  // The empty text stands for a table that is not there: no file is written. It must come first,
  // because the file written for the second text stays in the root.
  for (const char* text : {"", "{\"kinds\": [{\"type\": \"one\"}]}"}) {
    SCOPED_TRACE(text);
    if (*text) writeTable(text);
    // A new world for each text, so that no kind or log state carries over between the rounds.
    engine::World fresh;
    fresh.service<engine::Resources>().setRoot(root.string());
    engine::LogCapture log;
    registerPuzzleKinds(fresh);
    EXPECT_EQ(log.count("The table of puzzle kinds"), 1);
    EXPECT_TRUE(fresh.service<PuzzleKinds>().all().empty());
  }
}

}  // namespace
