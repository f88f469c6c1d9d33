// The largest text size on a small phone (360 x 640): every screen and panel, each puzzle kind on a
// shipped level, rendered into the build folder (text_larger_*.png) for a person to look at; no label's
// letters run out of their own rectangle, and the labels really are drawn larger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Appearance.h"
#include "game/Script_main/AccessSettings.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/Script_main/StepRecords.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/Screenshots.h"
#include "tests/game/crossword/FirstQuestion.h"
#include "tests/game/screens/ContrastMeter.h"

namespace {

class TextSizeTest : public GameFixture {
 protected:
  void SetUp() override {
    world.platform().screenWidth = 360;
    world.platform().screenHeight = 640;
    startGame();
    access_settings::setTextSize(world, access_settings::kTextSizes - 1);
  }
  void expectNothingRunsOut(const std::string& screen) {
    world.advanceFrames(1);
    EXPECT_EQ(meter.overflowing(world), std::vector<std::string>{}) << screen;
    screens.shoot(world, "text_larger_" + screen);
  }
  // The labels on the screen (under `within` when given) that the largest size draws less than a tenth
  // larger; each with its letters' heights in pixels at the normal and the largest size.
  std::vector<std::string> heldBack(const std::string& within = "") {
    std::vector<std::string> out;
    for (engine::Text* text : world.findObjectsOfType<engine::Text>(false)) {
      const std::string path = text->gameObject().path();
      if (text->text.empty() || path.find("/logo/") != std::string::npos ||
          path.find("/price/") != std::string::npos)
        continue;
      if (!within.empty() && path.find(within) == std::string::npos) continue;
      access_settings::setTextSize(world, 0);
      world.advanceFrames(1);
      const int normal = meter.inkHeight(world, *text);
      access_settings::setTextSize(world, access_settings::kTextSizes - 1);
      world.advanceFrames(1);
      const int larger = meter.inkHeight(world, *text);
      if (normal > 0 && larger < normal * 1.1)
        out.push_back(path + " " + std::to_string(normal) + " -> " + std::to_string(larger));
    }
    return out;
  }

  Screenshots screens{360, 640};
  contrast::Meter meter{screens};
};

TEST_F(TextSizeTest, EachSizeDrawsTheLabelsLargerAndAGridsLettersStayInTheirCells) {
  frame().panel_settings->setActive(true);
  world.advanceSeconds(1);
  std::string error;
  engine::Text* caption = nullptr;
  if (engine::GameObject* o =
          engine::findObjectByPath(world, "Manger_base/panel_settings/card/btn_sound/label", error))
    caption = o->getComponent<engine::Text>();
  ASSERT_NE(caption, nullptr) << error;
  std::vector<int> heights;
  for (int size = 0; size < access_settings::kTextSizes; ++size) {
    access_settings::setTextSize(world, size);
    world.advanceFrames(1);
    heights.push_back(meter.inkHeight(world, *caption));
  }
  EXPECT_GT(heights[1], heights[0]);
  EXPECT_GT(heights[2], heights[1]);
  EXPECT_GE(heights[2], heights[0] * 1.2);
  frame().panel_settings->setActive(false);

  // The crossword's letters: larger, and still inside their cells.
  const int step = firstShippedStepOf(world, 1);
  ASSERT_GT(step, 0);
  store().setInt("step", step);
  frame().now_step = step;
  ASSERT_TRUE(launchShippedStep(world, step, "Game1"));
  world.advanceSeconds(2);
  Manger1& m = required(world.findObjectOfType<Manger1>(), "no Manger1");
  ASSERT_TRUE(openFirstQuestion(world, m));
  world.advanceSeconds(1);
  for (auto& key : m.btns)
    if (key && key->text && !key->text->text.empty()) {
      key->click();
      break;
    }
  world.advanceSeconds(1);
  Square1* filled = nullptr;
  for (auto& square : m.squares)
    if (square && square->text && !square->text->text.empty()) filled = square.get();
  ASSERT_NE(filled, nullptr) << "no letter placed";
  engine::Text& letter = *filled->text;
  const float cellHeight = filled->gameObject().worldRect().h * screens.mapping().pixelsPerUnit();
  const int large = meter.inkHeight(world, letter);
  access_settings::setTextSize(world, 0);
  world.advanceFrames(1);
  const int normal = meter.inkHeight(world, letter);
  EXPECT_GE(large, normal);
  EXPECT_LE(large, cellHeight);
}

// Every label of the menu and of the frame's panels is drawn a tenth larger or more at the largest size:
// none is held back by a box cut to its normal size. The logo's letters are art, already the largest type;
// a pack's price (the store's own text, "4.99 USD") fits its pill beside the pack's caption.
TEST_F(TextSizeTest, EveryLabelOfTheMenuAndThePanelsGrows) {
  std::vector<std::string> held;
  for (engine::Ref<engine::GameObject> panel :
       {engine::Ref<engine::GameObject>(), frame().won_panel, frame().panel_Qut, frame().panel_video,
        frame().panel_settings, wallet().panel_buy_coins}) {
    if (panel) panel->setActive(true);
    world.advanceSeconds(1);
    for (const std::string& label : heldBack(panel ? panel->name() : "")) held.push_back(label);
    if (panel) panel->setActive(false);
  }
  EXPECT_EQ(held, std::vector<std::string>{});
}

// The same on each puzzle kind's screen, a shipped level open.
TEST_F(TextSizeTest, EveryLabelOfEachPuzzleGrows) {
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    SCOPED_TRACE(kind.scene);
    const int step = firstShippedStepOf(world, kind.type);
    if (step == 0) continue;
    store().setInt("step", step);
    frame().now_step = step;
    ASSERT_TRUE(launchShippedStep(world, step, kind.scene));
    world.advanceSeconds(2);
    EXPECT_EQ(heldBack(), std::vector<std::string>{});
  }
}

TEST_F(TextSizeTest, NothingRunsOutOfItsPlaceOnAnyScreen) {
  world.advanceSeconds(1);
  expectNothingRunsOut("main");
  for (const auto& [name, panel] : std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>>{
           {"won_panel", frame().won_panel},
           {"panel_Qut", frame().panel_Qut},
           {"panel_video", frame().panel_video},
           {"panel_settings", frame().panel_settings},
           {"panel_buy_coins", wallet().panel_buy_coins},
       }) {
    ASSERT_TRUE(panel) << name;
    panel->setActive(true);
    world.advanceSeconds(1);
    expectNothingRunsOut(name);
    panel->setActive(false);
  }
  store().setInt("step", 40);
  openScene("Map");
  world.advanceSeconds(2);
  expectNothingRunsOut("map");
  for (const PuzzleKind& kind : world.service<PuzzleKinds>().all()) {
    SCOPED_TRACE(kind.scene);
    const int step = firstShippedStepOf(world, kind.type);
    if (step == 0) continue;
    store().setInt("step", step);
    frame().now_step = step;
    ASSERT_TRUE(launchShippedStep(world, step, kind.scene));
    world.advanceSeconds(2);
    expectNothingRunsOut(kind.scene);
    if (auto* crossword = world.findObjectOfType<Manger1>()) {
      ASSERT_TRUE(openFirstQuestion(world, *crossword));
      world.advanceSeconds(1);
      expectNothingRunsOut(kind.scene + "_question");
    }
  }
}

}  // namespace
