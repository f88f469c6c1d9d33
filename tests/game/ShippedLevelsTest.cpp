// Every step the game ships is opened through the launcher and played to the win through its kind's real
// controller, on a fresh install where it is the frontier step; every kind in the registry that ships steps
// has its play (ShippedSolvers.h), and each tutorial step of the settings opens the kind it teaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/Resources.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/ShippedSolvers.h"

namespace {

class ShippedLevels : public StartedGameFixture, public ::testing::WithParamInterface<ShippedPlays> {
 protected:
  StepRecords records() { return StepRecords::load(world.service<engine::Resources>()); }
  const PuzzleKind* kindNamed(const std::string& name) {
    for (const PuzzleKind& kind : world.service<PuzzleKinds>().all())
      if (kind.name == name) return &kind;
    return nullptr;
  }
};

TEST_P(ShippedLevels, EachOneIsWonThroughTheLauncher) {
  const PuzzleKind* kind = kindNamed(GetParam().kind);
  ASSERT_NE(kind, nullptr) << "no kind '" << GetParam().kind << "' in the registry";
  const std::unique_ptr<ShippedPlay> play = GetParam().make();
  const StepRecords shipped = records();
  int levels = 0;
  for (size_t i = 0; i < shipped.steps.size(); ++i) {
    if (shipped.steps[i].type != kind->type) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ++levels;
    store().setInt("step", step);
    ASSERT_TRUE(launchShippedStep(world, step, kind->scene));
    play->checkOpened(world);
    const int coins = wallet().coins;
    EXPECT_EQ(play->solve(world), "");
    EXPECT_EQ(store().getInt("step"), step + 1);
    EXPECT_GE(wallet().coins, coins + 10);
    EXPECT_LE(wallet().coins, coins + 29);
    if (step == frame().total_step_count) {
      // The map's last step ends the game in the end scene, not on the won panel.
      world.advanceFrames(2);
      EXPECT_EQ(world.activeSceneName(), "finsh");
      continue;
    }
    EXPECT_TRUE(frame().won_panel->activeSelf());
    frame().won_panel->setActive(false);
    frame().panel_Review->setActive(false);
  }
  EXPECT_GE(levels, GetParam().fewest);
  play->checkAll(levels);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedLevels, ::testing::ValuesIn(shippedPlays()),
                         [](const ::testing::TestParamInfo<ShippedPlays>& param) { return param.param.kind; });

using ShippedKinds = StartedGameFixture;

TEST_F(ShippedKinds, EveryKindThatShipsStepsHasItsPlayAndEachTutorialStepOpensItsKind) {
  const StepRecords shipped = StepRecords::load(world.service<engine::Resources>());
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    const bool ships = std::any_of(shipped.steps.begin(), shipped.steps.end(),
                                   [&](const auto& step) { return step.type == kind.type; });
    const bool played = std::any_of(shippedPlays().begin(), shippedPlays().end(),
                                    [&](const ShippedPlays& p) { return p.kind == kind.name; });
    EXPECT_TRUE(!ships || played) << kind.name << " ships steps that no test plays";
  }
  // LearnGameN is the step whose tutorial teaches type N.
  const int tutorials[] = {frame().LearnGame1, frame().LearnGame2, frame().LearnGame3,
                           frame().LearnGame4, frame().LearnGame5, frame().LearnGame6};
  for (int type = 1; type <= 6; ++type) {
    const int step = tutorials[type - 1];
    if (step == 0) continue;
    SCOPED_TRACE("LearnGame" + std::to_string(type));
    ASSERT_LE(static_cast<size_t>(step), shipped.steps.size());
    EXPECT_EQ(shipped.steps[static_cast<size_t>(step) - 1].type, type);
  }
}

}  // namespace
