// A puzzle kind added through the registry alone reaches every place that knows kinds: the launcher (title,
// record, hand-over, scene), the level validation (a broken record refused) and both hint dispatches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/PuzzleKinds.h"
#include "tests/game/launcher/LauncherFixture.h"

namespace fake {

struct web_item42 {
  int size = 0;
  HURUF_JSON_MEMBERS(web_item42, size)
};

std::string levelFault(const web_item42& level) {
  return level.size > 0 ? "" : "the size must be above 0";
}

// What the fake kind saw: its hand-overs and its hints.
struct Seen {
  std::vector<std::string> handOvers;
  std::vector<std::string> hints;
};

}  // namespace fake

namespace {

class PuzzleKindsTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    PuzzleKind kind;
    kind.type = 42;
    kind.scene = "Game42";
    kind.title = " - لغز تجريبي";
    kind.prepare = [this](const LevelLaunch& launch, std::string_view json) {
      return prepareRecord<fake::web_item42>(
          launch, json, "web_item42", [this](fake::web_item42& level, const LevelLaunch& l) {
            seen.handOvers.push_back(l.partFolder() + " size " + std::to_string(level.size) + " set " +
                                     std::to_string(l.pictureSet));
          });
    };
    kind.buildScene = [](engine::World& w) { w.createObject("fake_board"); };
    kind.coinHint = [this](engine::World&, int amount) {
      seen.hints.push_back("coins " + std::to_string(amount));
    };
    kind.videoHint = [this](engine::World&) { seen.hints.push_back("video"); };
    registerPuzzleKind(world, std::move(kind));
  }

  fake::Seen seen;
};

TEST_F(PuzzleKindsTest, AFakeKindIsLaunchedCheckedAndGivenItsHints) {
  padTo(150);
  const int good = addStep(42, 7, R"({"size": 3})");
  const int broken = addStep(42, 7, R"({"size": 0})");

  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(broken));
  EXPECT_EQ(log.count("Step 151 refused: the size must be above 0"), 1);
  EXPECT_TRUE(seen.handOvers.empty());
  EXPECT_EQ(title(), "");

  ASSERT_TRUE(launcher->startStep(good));
  EXPECT_EQ(title(), "150 - لغز تجريبي");
  EXPECT_EQ(seen.handOvers, std::vector<std::string>{"part2 size 3 set 7"});
  world.advanceFrames(2);
  ASSERT_EQ(world.activeSceneName(), "Game42");
  bool built = false;
  for (engine::GameObject* root : world.roots()) built = built || root->name() == "fake_board";
  EXPECT_TRUE(built) << "the kind's scene was built";

  // A paid hint goes through the wallet; a watched video through the video dispatch.
  wallet().removeCoins(10);
  giveVideoHint(world);
  EXPECT_EQ(seen.hints, (std::vector<std::string>{"coins 10", "video"}));
  EXPECT_EQ(wallet().coins, 90);
}

TEST_F(PuzzleKindsTest, AnotherSceneGetsNoneOfTheKindsHints) {
  wallet().removeCoins(10);
  giveVideoHint(world);
  EXPECT_TRUE(seen.hints.empty());
}

}  // namespace
