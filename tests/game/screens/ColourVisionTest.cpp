// Colour never alone: for each puzzle kind, every two of its board states (plain, selected or in use,
// solved or found, wrong) look a set distance apart to players with protanopia, deuteranopia and
// tritanopia (and normal sight), in both palettes, or carry different marks. And the marks are really
// drawn: on a played board, found tiles show their tick on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/Image.h"
#include "game/puzzles/StateMark.h"
#include "game/puzzles/connect_letters/Manger3.h"
#include "game/puzzles/quick_question/Manger19.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/TraceView.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/Screenshots.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"
#include "tests/game/screens/ColourVision.h"

namespace {

// Two states closer than this (CIEDE2000) are told apart only by their marks.
constexpr double kApart = 12;

TEST(ColourVisionTest, TheColourDifferenceMatchesPublishedPairs) {
  // Sharma, Wu and Dalal's test data, pairs 1, 7, 13 and 25.
  const struct {
    vision::Lab x, y;
    double distance;
  } pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const auto& p : pairs) EXPECT_NEAR(vision::ciede2000(p.x, p.y), p.distance, 1e-3);
  // Under protanopia pure red and a dark olive green come close; normal sight tells them far apart.
  const engine::Color red{0.86f, 0.1f, 0.1f, 1}, olive{0.52f, 0.45f, 0.0f, 1};
  const auto& all = vision::deficiencies();
  EXPECT_GT(vision::ciede2000(vision::seenAs(red, all[0]), vision::seenAs(olive, all[0])), 20);
  EXPECT_LT(vision::ciede2000(vision::seenAs(red, all[1]), vision::seenAs(olive, all[1])),
            vision::ciede2000(vision::seenAs(red, all[0]), vision::seenAs(olive, all[0])) / 2);
}

class BoardStatesTest : public StartedGameFixture {
 protected:
  struct State {
    std::string name;
    engine::Color color;
    puzzle::StateMarkKind mark;
  };
  State frameState(const std::string& name, engine::Color Manger_base::*field) {
    return {name, frame().*field, puzzle::markFor(frame().*field)};
  }
  State plain(const std::string& name, engine::Color c) { return {name, c, puzzle::markFor(c)}; }
  // A face painted without marks whatever its colour.
  static State unmarked(const std::string& name, engine::Color c) {
    return {name, c, puzzle::StateMarkKind::None};
  }

  // Pairs of different states that neither colour nor mark tells apart, in either palette.
  std::vector<std::string> confusable(const std::vector<State>& states) {
    std::vector<std::string> out;
    engine::Appearance& appearance = world.service<engine::Appearance>();
    for (bool high : {false, true}) {
      appearance.setHighContrast(high);
      for (size_t i = 0; i < states.size(); ++i)
        for (size_t j = i + 1; j < states.size(); ++j) {
          const State &a = states[i], &b = states[j];
          if (a.name == b.name || a.mark != b.mark) continue;
          for (const vision::Deficiency& d : vision::deficiencies()) {
            const double distance = vision::ciede2000(vision::seenAs(appearance.shown(a.color), d),
                                                      vision::seenAs(appearance.shown(b.color), d));
            if (distance < kApart)
              out.push_back(a.name + " / " + b.name + " under " + d.name + (high ? " (high contrast)" : "") +
                            ": " + std::to_string(distance).substr(0, 4));
          }
        }
    }
    appearance.setHighContrast(false);
    return out;
  }
};

TEST_F(BoardStatesTest, EveryKindsStatesStayApartOrCarryDifferentMarks) {
  std::vector<State> found;
  for (const engine::Color& c : frame().ArrayColors) found.push_back(plain("found", c));
  auto with = [](std::vector<State> a, const std::vector<State>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A refused path's flash as it shows over a white tile, at its strongest.
  const engine::Color flash = TraceView::refusedFlash;
  const engine::Color refusedFlash = {0.85f * flash.r + 0.15f, 0.85f * flash.g + 0.15f,
                                      0.85f * flash.b + 0.15f, 1};
  const struct {
    const char* kind;
    std::vector<State> states;
  } kinds[] = {
      {"crossword cells",
       {frameState("empty", &Manger_base::black), frameState("solved", &Manger_base::green),
        frameState("wrong", &Manger_base::red), frameState("question", &Manger_base::select1),
        frameState("cursor", &Manger_base::select2)}},
      {"crossword keys", {plain("free", engine::Color::white()), frameState("used", &Manger_base::select2)}},
      {"scattered tiles",
       with({plain("free", engine::Color::white()), frameState("selected", &Manger_base::select2)}, found)},
      {"four-pictures cells",
       {frameState("empty", &Manger_base::black), frameState("right", &Manger_base::green),
        frameState("wrong", &Manger_base::red)}},
      {"four-pictures keys",
       {plain("free", engine::Color::white()), frameState("used", &Manger_base::select2)}},
      {"segments", {plain("free", engine::Color::white()), frameState("selected", &Manger_base::select2)}},
      {"quick-question squares",
       {plain("empty", Manger19::emptySquareColor), frameState("right", &Manger_base::green),
        frameState("wrong", &Manger_base::red)}},
      {"scattered tiles after a refused path",
       {plain("free", engine::Color::white()), plain("refused", refusedFlash),
        frameState("selected", &Manger_base::select2)}},
      {"connect-letters cells",
       {unmarked("empty", Manger3::cellEmptyColor), unmarked("found", Manger3::cellFoundColor),
        unmarked("revealed", Manger3::cellRevealedColor)}},
      {"connect-letters wheel",
       {unmarked("free", Manger3::tileColor), unmarked("in the path", Manger3::tileSelectedColor)}},
      {"quick-question letters",
       {plain("free", engine::Color::white()),
        {"picked", Manger19::selectedColor, puzzle::StateMarkKind::Selected},
        {"placed", Manger19::placedColor, puzzle::StateMarkKind::Selected}}},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    EXPECT_EQ(confusable(kind.states), std::vector<std::string>{});
  }
}

TEST_F(BoardStatesTest, AFoundWordsTilesShowTheirTickOnTheScreenAndTheOthersNone) {
  int step = 0;
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size() && !step; ++i)
    if (records.steps[i].type == 2) step = static_cast<int>(i) + 1;
  ASSERT_GT(step, 0);
  store().setInt("step", step);
  frame().now_step = step;
  ASSERT_TRUE(launchShippedStep(world, step, "Game2"));
  world.advanceSeconds(1);
  Manger2& m = required(world.findObjectOfType<Manger2>(), "no Manger2");
  ASSERT_GE(m.web.qus.size(), 2u);
  const std::vector<int> word = m.web.qus[0].ans;
  ASSERT_TRUE(traceTiles(world, word));
  world.advanceSeconds(1);
  Screenshots screens;
  screens.shoot(world, "colour_vision_found_word");
  for (size_t k = 0; k < m.btns.size(); ++k) {
    Btn2* tile = m.btns[k].get();
    if (!tile || !tile->background || !tile->background->enabled()) continue;
    const bool inWord = std::find(word.begin(), word.end(), int(k)) != word.end();
    EXPECT_EQ(puzzle::shownMark(*tile->background),
              inWord ? puzzle::StateMarkKind::Done : puzzle::StateMarkKind::None)
        << "tile " << k;
    if (!inWord) continue;
    // The tick's green and white, not the tile's face, where the mark sits.
    const engine::GameObject* mark = tile->background->gameObject().childNamed("state_mark");
    ASSERT_NE(mark, nullptr);
    const engine::Color atMark = screens.colourAt(*mark);
    const engine::Color face = tile->background->color;
    EXPECT_GT(std::fabs(atMark.r - face.r) + std::fabs(atMark.g - face.g) + std::fabs(atMark.b - face.b),
              0.15f)
        << "tile " << k << ": the tick is not drawn";
  }
}

}  // namespace
