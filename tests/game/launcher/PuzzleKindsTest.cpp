// A puzzle kind added through its own folder (fake_kind/) and one registration line reaches every place
// that knows kinds: the launcher (title, record check, hand-over, scene), the tutorial overlay, both hint
// dispatches and the automation script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AutomationScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/HintDispatch.h"
#include "game/Script_main/LearnManger.h"
#include "game/Script_main/PuzzleKinds.h"
#include "tests/game/launcher/LauncherFixture.h"
#include "tests/game/launcher/fake_kind/FakeKind.h"

namespace {

class PuzzleKindsTest : public LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    // The one line: the kind's row of the table of kinds, with its folder's code.
    registerPuzzleKind(
        world,
        puzzleKindOf({"fake_kind", 42, "Game42", " - لغز تجريبي", "{part}/fake/web{set}"}, describeFakeKind));
  }
  // Opens a good step of the kind as the next step past 149 (in "part2", picture set 7).
  FakeBoard* openGoodStep() {
    padTo(150);
    if (!launcher->startStep(addStep(42, 7, R"({"size": 3})"))) return nullptr;
    world.advanceFrames(2);
    return world.findObjectOfType<FakeBoard>();
  }
};

TEST_F(PuzzleKindsTest, AFakeKindIsLaunchedCheckedHandedOverAndGivenItsHints) {
  padTo(150);
  const int broken = addStep(42, 7, R"({"size": 0})");
  engine::LogCapture log;
  EXPECT_FALSE(launcher->startStep(broken));
  EXPECT_EQ(log.count("Step 150 refused: the size must be above 0"), 1);
  EXPECT_EQ(title(), "");

  FakeBoard* board = openGoodStep();
  ASSERT_NE(board, nullptr) << "the kind's scene was built";
  EXPECT_EQ(world.activeSceneName(), "Game42");
  EXPECT_EQ(title(), "151 - لغز تجريبي");
  EXPECT_EQ(board->level.size, 3);
  EXPECT_EQ(HandOver::in(world).of<FakeHandOver>().pictureFolder, "part2/fake/web7");

  // A paid hint goes through the wallet with what was paid; a watched video gives the kind's own amount.
  wallet().removeCoins(10);
  giveVideoHint(world);
  EXPECT_EQ(board->seen, (std::vector<std::string>{"hint 10", "hint 3"}));
  EXPECT_EQ(wallet().coins, 90);
}

TEST_F(PuzzleKindsTest, ItsTutorialPanelShowsOnATutorialStepAndEndsAtTheNextEvent) {
  frame().LearnMangerPref = "LearnMangerPref";
  frame().LearnGame5 = 150;
  FakeBoard* board = openGoodStep();
  ASSERT_NE(board, nullptr);
  engine::Ref<LearnManger> overlay(world.findObjectOfType<LearnManger>());
  ASSERT_TRUE(overlay);
  ASSERT_TRUE(overlay->panel(42));
  EXPECT_TRUE(overlay->panel(42)->activeSelf()) << "the board's start showed it";
  overlay->learn(42);
  world.advanceFrames(1);
  EXPECT_FALSE(overlay);
  EXPECT_FALSE(frame().isLearnMood);
}

TEST_F(PuzzleKindsTest, ItsScriptCommandIsListedAndRuns) {
  const engine::GameScriptCommands commands = world.service<PuzzleKinds>().scriptCommands();
  EXPECT_NE(engine::automationScriptHelp(commands).find("fake_poke WORD"), std::string::npos);
  const engine::ParsedScript script = engine::parseAutomationScript("fake_poke hello\n", commands);
  ASSERT_EQ(script.error, "");
  engine::AutomationHost host{world, world.service<engine::PointerInput>(), nullptr, commands};
  EXPECT_NE(engine::runAutomationScript(host, script.commands), "") << "no board yet";

  FakeBoard* board = openGoodStep();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(engine::runAutomationScript(host, script.commands), "");
  EXPECT_EQ(board->seen, std::vector<std::string>{"poke hello"});
}

TEST_F(PuzzleKindsTest, AnotherSceneGetsNoneOfTheKindsHints) {
  // A board of the kind in a scene that is not the kind's: the hints follow the scene, not the board.
  world.registerScene("NotGame42",
                      [](engine::World& w) { w.createObject("fake_board").addComponent<FakeBoard>(); });
  world.loadScene("NotGame42");
  world.advanceFrames(2);
  FakeBoard* board = world.findObjectOfType<FakeBoard>();
  ASSERT_NE(board, nullptr);
  wallet().removeCoins(10);
  giveVideoHint(world);
  EXPECT_TRUE(board->seen.empty());
}

}  // namespace
