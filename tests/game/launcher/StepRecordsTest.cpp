// The step records file turned into the launcher's Steps_parent children.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/Step.h"
#include "game/Script_main/StepRecords.h"
#include "tests/game/GameFixture.h"

namespace {

// Step records travel from JSON text through StepRecords into children of a Steps_parent object,
// and the Step component on each child is compared with what the file said. Two tests write their
// own steps/steps.json below a temporary root and point the world's Resources at it, so
// resourcesWith has to run before anything is built or loaded. The last test skips that call and
// reads the root already set in the world.
class StepRecordsTest : public GameFixture {
 protected:
  // Removing a folder that was never created is no error, so this also suits a test that writes no
  // file.
  void TearDown() override { std::filesystem::remove_all(root); }

  // A resources root holding steps/steps.json with the given content.
  engine::Resources& resourcesWith(const std::string& content) {
    std::filesystem::create_directories(root / "steps");
    // The unnamed stream closes at the end of this statement, so the text is on disk before anyone
    // reads it. A second call overwrites the earlier content.
    std::ofstream(root / "steps" / "steps.json") << content;
    auto& resources = world.service<engine::Resources>();
    resources.setRoot(root.string());
    return resources;
  }
  Step& stepAt(engine::GameObject& parent, size_t index) {
    Step* step = parent.child(index).getComponent<Step>();
    return required(step, "child " + std::to_string(index) + " carries no Step");
  }

  // Process id and test name keep test processes running side by side out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("huruf-steps-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(StepRecordsTest, OneChildPerStepNamedByItsNumberWithTheLevelAsText) {
  // The level comes in four forms: an object, a string holding JSON, null, and no member at all.
  const char* file = R"({"steps": [
      {"type": 1, "img_url": 4, "json": {"qus": [{"ans": [1, 0], "hint": "عاصمة"}], "hh": 1, "vv": 2, "chars": [5, 6]}},
      {"type": 19, "img_url": 2, "json": "{\"ans\": [{\"str\": \"باب\"}]}"},
      {"type": 1, "img_url": 3, "json": null},
      {"type": 3, "img_url": 8}
  ]})";
  resourcesWith(file);
  engine::GameObject& parent = world.createObject("Steps_parent");
  EXPECT_EQ(buildStepObjects(world, parent), 4);
  ASSERT_EQ(parent.childCount(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(parent.child(i).name(), std::to_string(i + 1));

  const Step& crossword = stepAt(parent, 0);
  EXPECT_EQ(crossword.type, 1);
  EXPECT_EQ(crossword.img_url, 4);
  // Written back compact, members in the file's order, Arabic as it is.
  EXPECT_EQ(crossword.json, R"({"qus":[{"ans":[1,0],"hint":"عاصمة"}],"hh":1,"vv":2,"chars":[5,6]})");
  const PreparedLevel level =
      prepareLevel(LevelLaunch{world, 1, crossword.img_url}, crossword.type, crossword.json);
  EXPECT_TRUE(level) << level.fault;

  // A string is unescaped but not rewritten: the space after the colon survives, unlike in the
  // object above.
  EXPECT_EQ(stepAt(parent, 1).json, R"({"ans": [{"str": "باب"}]})");
  EXPECT_EQ(stepAt(parent, 2).json, "");
  EXPECT_EQ(stepAt(parent, 3).json, "");
  EXPECT_EQ(stepAt(parent, 3).img_url, 8);

  // More records continue the numbering.
  StepRecords more;
  // Four children exist already, so this single record becomes "5", not "1".
  more.steps.push_back({2, 5, nullptr});
  EXPECT_EQ(buildStepObjects(world, parent, more), 1);
  EXPECT_EQ(parent.child(4).name(), "5");
  EXPECT_EQ(stepAt(parent, 4).type, 2);
}

TEST_F(StepRecordsTest, ABrokenOrMissingFileGivesNoStepsAndSaysWhy) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"steps": [{"type": 1,)", "steps/steps"},
      {R"({"steps": [{"type": "1"}]})", "steps[0].type: expected an integer, got a string"},
      {R"({"steps": {}})", "steps: expected an array, got an object"},
  };
  for (const auto& [content, reason] : cases) {
    SCOPED_TRACE(content);
    // A fresh capture for each case, so an earlier case's error cannot satisfy this one.
    engine::LogCapture log;
    EXPECT_TRUE(StepRecords::load(resourcesWith(content)).steps.empty());
    EXPECT_TRUE(log.containsError(reason));
  }
  // The root stays set; only the file below it is gone.
  std::filesystem::remove_all(root / "steps");
  engine::LogCapture log;
  engine::GameObject& parent = world.createObject("Steps_parent");
  EXPECT_EQ(buildStepObjects(world, parent, StepRecords::load(world.service<engine::Resources>())), 0);
  EXPECT_EQ(parent.childCount(), 0u);
  EXPECT_TRUE(log.containsError("'steps/steps'"));
}

TEST_F(StepRecordsTest, TheShippedFileBuildsItsSteps) {
  engine::GameObject& parent = world.createObject("Steps_parent");
  const int count = buildStepObjects(world, parent);
  EXPECT_GT(count, 0);
  EXPECT_EQ(parent.childCount(), static_cast<size_t>(count));
  EXPECT_LE(count, 299);
}

}  // namespace
