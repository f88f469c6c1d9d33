// The crossword's largest grids on small phones, played through the real pointer: the cells keep a thumb's
// size and the grid pans in a clipped window that never shows past its edges; a tap picks a cell, a drag
// pans; the question the play moves to slides into view; a wrong answer's shake keeps the pan. Screenshots at 320 x 568 and 360 x 640 land in the
// build folder (screenshots/crossword_pan_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/Animation.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScrollRect.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/Screenshots.h"
#include "tests/game/crossword/CrosswordFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kThumb = 44;
constexpr float kEps = 0.01f;

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kEps && inner.y >= outer.y - kEps && inner.x + inner.w <= outer.x + outer.w + kEps &&
         inner.y + inner.h <= outer.y + outer.h + kEps;
}

class CrosswordPanTest : public CrosswordFixture {
 protected:
  // A phone of `width` x `height` points at `density` pixels a point, the canvas fitted to it as the app
  // keeps it.
  void onPhone(int width, int height, float density = 2) {
    engine::Platform& platform = world->platform();
    platform.pixelsPerPoint = density;
    platform.screenWidth = static_cast<int>(std::lround(width * density));
    platform.screenHeight = static_cast<int>(std::lround(height * density));
    auto fit = [w = world.get()] { w->setCanvasSize(engine::ViewMapping::of(*w).visibleSize()); };
    world->addHook(engine::World::Phase::Input, fit);
    world->addHook(engine::World::Phase::Late, fit);
    fit();
  }

  // The first shipped crossword with the most cells: the largest grid a player meets.
  int largestShippedGrid() {
    const StepRecords records = StepRecords::load(world->service<engine::Resources>());
    int best = 0, cells = 0;
    for (size_t i = 0; i < records.steps.size(); ++i) {
      const auto& json = records.steps[i].json;
      if (records.steps[i].type != 1 || !json.is_object()) continue;
      const int n = json.value("hh", 0) * json.value("vv", 0);
      if (n > cells) best = static_cast<int>(i) + 1, cells = n;
    }
    return best;
  }

  float pointsPerUnit() {
    return engine::ViewMapping::of(*world).pixelsPerUnit() / world->platform().pixelsPerPoint;
  }
  Vec2 pixel(Vec2 canvasPoint) {
    const Rect px = engine::ViewMapping::of(*world).toPixels({canvasPoint.x, canvasPoint.y, 0, 0});
    return {px.x, px.y};
  }
  engine::PointerInput& input() { return engine::PointerInput::of(*world); }

  // A press at a canvas point, the finger moved by `by` canvas units in steps of about 10 points, one a
  // frame, held still a moment (so that the grid does not glide on) and lifted.
  void drag(Vec2 from, Vec2 by) {
    input().press(pixel(from));
    world->advanceFrames(1);
    const float length = std::hypot(by.x, by.y) * pointsPerUnit();
    const int steps = std::max(1, static_cast<int>(length / 10));
    for (int i = 1; i <= steps; ++i) {
      input().moveTo(pixel(from + by * (static_cast<float>(i) / steps)));
      world->advanceFrames(1);
    }
    world->advanceFrames(40);
    input().release();
    world->advanceSeconds(1);
  }
  void tap(engine::GameObject& object) {
    input().press(pixel(object.worldRect().center()));
    world->advanceFrames(1);
    input().release();
    world->advanceFrames(1);
  }

  engine::ScrollRect& scroll() { return *controller().grid_scroll; }
  Rect window() { return scroll().gameObject().worldRect(); }
  Rect grid() { return controller().panel_squares_base->worldRect(); }
  bool shown(int index) { return inside(cell(index).gameObject().worldRect(), window()); }

  // The chosen question's letters by taps on the keys, the cursor in view after each.
  void typeAnswer() {
    const Qus1* chosen = controller().nowQus;
    for (int n = 1; n <= 10 && controller().nowQus == chosen && controller().nowSquareSelected; ++n) {
      Btn1* key = freeButtonWith(controller().nowSquareSelected->char_num);
      ASSERT_NE(key, nullptr);
      tap(key->gameObject());
      world->advanceSeconds(0.5);
      if (controller().nowQus == chosen) expectChosenInView("letter " + std::to_string(n), false);
    }
    EXPECT_TRUE(controller().board().solved(chosen->ans));
  }

  // A player's drag that brings the cell to the window's middle (as near as the edges let it).
  void panTo(int index) {
    const Rect w = window();
    drag(w.center(), w.center() - cell(index).gameObject().worldRect().center());
  }

  // The unsolved cells a player can tap to choose question q: shown or panned to first, pressed twice
  // where the first press chose the crossing question.
  void choose(size_t q) {
    for (int index : controller().w.qus[q].ans) {
      if (cell(index).isSquareSolve) continue;
      // The first press may choose the crossing question, which slides into view first.
      for (int tries = 0; tries < 2 && !selected(q); ++tries) {
        if (!shown(index)) panTo(index);
        tap(cell(index).gameObject());
        world->advanceSeconds(0.5);
      }
      if (selected(q)) break;
    }
    ASSERT_TRUE(selected(q)) << "no cell of question " << q << " chose it";
    world->advanceSeconds(0.5);
  }

  // What the chosen question must show once its slide is over: every cell when they fit in the window, else
  // its start (`whole`, as it is chosen); and the cell the next letter goes to.
  void expectChosenInView(const std::string& when, bool whole = true) {
    const Qus1& q = *controller().nowQus;
    if (controller().nowSquareSelected) {
      EXPECT_TRUE(shown(controller().nowSquareSelected->id)) << when << ": the cursor";
    }
    if (!whole) return;
    Rect all = cell(q.ans[0]).gameObject().worldRect();
    for (int index : q.ans) {
      const Rect r = cell(index).gameObject().worldRect();
      const float x = std::min(all.x, r.x), y = std::min(all.y, r.y);
      all = {x, y, std::max(all.x + all.w, r.x + r.w) - x, std::max(all.y + all.h, r.y + r.h) - y};
    }
    if (all.w <= window().w && all.h <= window().h) {
      EXPECT_TRUE(inside(all, window())) << when << ": the whole question";
    } else {
      EXPECT_TRUE(shown(q.ans[0])) << when << ": the question's start";
    }
  }
};

struct Phone {
  int width, height;
  bool pans;
};
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.width << "x" << phone.height; }

// The largest grid at each size: where 44 points would not fit, the cells keep them and the grid pans, its
// window between the clue row and the keys' tray and inside the screen; dragged far each way it stops with
// its edge on the window's. Where they fit, nothing pans.
TEST_F(CrosswordPanTest, TheLargestGridKeepsThumbSizedCellsAndPansNoFurtherThanItsEdges) {
  const int step = largestShippedGrid();
  ASSERT_NE(step, 0);
  for (const Phone& phone : {Phone{320, 568, true}, Phone{360, 640, true}, Phone{414, 896, false},
                             Phone{768, 1024, false}}) {
    SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
    onPhone(phone.width, phone.height);
    ASSERT_TRUE(launch(step));
    world->advanceSeconds(0.5);
    Manger1& m = controller();
    for (auto& ref : m.squares)
      if (!ref->isHide) {
        const Rect r = ref->gameObject().worldRect();
        ASSERT_GE(std::min(r.w, r.h) * pointsPerUnit(), kThumb - kEps) << "cell " << ref->id;
      }
    ASSERT_EQ(static_cast<bool>(m.grid_scroll), phone.pans);
    if (!phone.pans) {
      EXPECT_EQ(m.panel_squares_base->parent()->name(), "Canvas") << "a grid that fits draws as it always has";
      continue;
    }
    const Vec2 canvas = world->canvasSize();
    EXPECT_LE(window().y + window().h, m.help_panel->gameObject().worldRect().y) << "below the clue row";
    EXPECT_GE(window().y, -canvas.y / 2 + 162) << "above the keys' tray";
    EXPECT_GE(window().x, -canvas.x / 2);
    EXPECT_LE(window().x + window().w, canvas.x / 2);
    EXPECT_GT(grid().w, window().w);
    EXPECT_GT(grid().h, window().h);

    struct Far {
      Vec2 by;
      const char* edge;
    };
    for (const Far& far : {Far{{2000, 0}, "left"}, Far{{-2000, 0}, "right"}, Far{{0, 2000}, "bottom"},
                           Far{{0, -2000}, "top"}, Far{{1500, 1500}, "left and bottom"}}) {
      SCOPED_TRACE(far.edge);
      drag(window().center(), far.by);
      EXPECT_TRUE(inside(window(), grid())) << "never a gap inside the window";
      if (far.by.x > 0) {
        EXPECT_NEAR(grid().x, window().x, kEps);
      }
      if (far.by.x < 0) {
        EXPECT_NEAR(grid().x + grid().w, window().x + window().w, kEps);
      }
      if (far.by.y > 0) {
        EXPECT_NEAR(grid().y, window().y, kEps);
      }
      if (far.by.y < 0) {
        EXPECT_NEAR(grid().y + grid().h, window().y + window().h, kEps);
      }
    }
  }
}

// On a dense screen (three pixels a point) a finger that wobbles while it taps still picks the cell; one that
// moves on pans the grid by as much and picks nothing.
TEST_F(CrosswordPanTest, AShortPressPicksTheCellAndADragPansInsteadOfPicking) {
  onPhone(320, 568, 3);
  ASSERT_TRUE(launch(largestShippedGrid()));
  world->advanceSeconds(0.5);
  ASSERT_TRUE(controller().grid_scroll);
  scroll().inertia = false;
  struct Case {
    float movePoints;
    bool picks;
  };
  for (const Case& c : {Case{3, true}, Case{30, false}}) {
    SCOPED_TRACE(c.movePoints);
    // A cell well inside the window, of a question not chosen yet.
    Square1* target = nullptr;
    for (auto& ref : controller().squares) {
      const Rect r = ref->gameObject().worldRect();
      const Rect w = window();
      if (!ref->isHide && !ref->isSquareSolve && inside({r.x - 60, r.y - 60, r.w + 120, r.h + 120}, w) &&
          (!controller().nowQus || std::find(controller().nowQus->ans.begin(), controller().nowQus->ans.end(),
                                             ref->id) == controller().nowQus->ans.end()))
        target = ref.get();
    }
    ASSERT_NE(target, nullptr);
    const Qus1* before = controller().nowQus;
    const Vec2 at = target->gameObject().worldRect().center();
    const float gridX = grid().x;
    input().press(pixel(at));
    world->advanceFrames(1);
    // Moved toward the grid's far side, so that the edge cannot stop the pan.
    const float roomLeft = window().x - grid().x, roomRight = grid().x + grid().w - window().x - window().w;
    const float units = c.movePoints / pointsPerUnit() * (roomRight > roomLeft ? -1 : 1);
    input().moveTo(pixel(at + Vec2{units, 0}));
    world->advanceFrames(1);
    if (c.picks) {
      EXPECT_NEAR(grid().x, gridX, kEps) << "a wobble does not pan";
    }
    input().release();
    world->advanceFrames(1);
    if (c.picks) {
      EXPECT_NE(controller().nowQus, before) << "the tap chose the cell's question";
    } else {
      EXPECT_EQ(controller().nowQus, before) << "a drag is no tap";
      EXPECT_NEAR(grid().x - gridX, units, 0.5f);
    }
    world->advanceSeconds(0.5);
  }
}

// One word across the top row and one down the first strip of a 9 x 9 grid, each longer than the window:
// chosen by its far end, the word's start slides into view with as much of it as fits, and the cursor stays
// in view while the letters go in, to the word's far end.
web_item1 twoLongWords() {
  web_item1 level;
  level.hh = level.vv = 9;
  level.chars.assign(81, -1);
  Qus1 row{{}, "عبر", false}, strip{{}, "نزولاً", false};
  for (int i = 0; i < 9; ++i) row.ans.push_back(i * 9);
  for (int j = 0; j < 9; ++j) strip.ans.push_back(j);
  for (int k : row.ans) level.chars[static_cast<size_t>(k)] = 1 + k / 9;
  for (int k : strip.ans) level.chars[static_cast<size_t>(k)] = 10 + k;
  level.qus = {row, strip};
  return level;
}

TEST_F(CrosswordPanTest, AWordLongerThanTheWindowShowsItsStartThenFollowsTheCursor) {
  onPhone(320, 568);
  open(twoLongWords());
  world->advanceSeconds(0.5);
  ASSERT_TRUE(controller().grid_scroll);
  // The word across, chosen by its far end.
  const Qus1& across = controller().w.qus[0];
  panTo(across.ans.back());
  ASSERT_FALSE(shown(across.ans[0]));
  tap(cell(across.ans.back()).gameObject());
  ASSERT_TRUE(selected(0));
  world->advanceSeconds(0.5);
  // Six cells of 70 units fit the window's 488 of width.
  EXPECT_TRUE(shown(across.ans[0]) && shown(across.ans[5])) << "the start, and as much as fits";
  expectChosenInView("chosen");
  typeAnswer();
  // Then the word down, where the play moves by itself: five cells fit the window's 400 units of height.
  ASSERT_TRUE(selected(1));
  const Qus1& down = controller().w.qus[1];
  EXPECT_TRUE(shown(down.ans[0]) && shown(down.ans[4])) << "the start, and as much as fits";
  expectChosenInView("moved on");
  typeAnswer();
  EXPECT_TRUE(controller().board().allSolved());
}

// The tutorial's hand points at a cell the player can see, follows it as the player pans, and never pulls the
// grid back from under the finger; only with every cell it could point at panned out of sight does the grid
// come back to one.
TEST_F(CrosswordPanTest, TheTutorialsHandPointsAtACellInTheWindowAndLeavesThePanToThePlayer) {
  onPhone(320, 568);
  frame().now_step = frame().LearnGame1;
  frame().checkLearn();
  open(twoLongWords(), frame().LearnGame1);
  world->advanceSeconds(1);
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  engine::Ref<engine::GameObject> card = overlay->panel(1, 0);
  ASSERT_TRUE(card && card->activeInHierarchy());
  const auto pointedCell = [&]() -> int {
    const Vec2 fingertip = card->childNamed("hand")->rect().anchoredPosition;
    for (auto& ref : controller().squares)
      if (!ref->isHide && ref->gameObject().worldRect().contains(fingertip)) return ref->id;
    return -1;
  };
  // The grid opens with both words along its top and right edges. Panned a little, the rightmost cell goes
  // out of sight but the rest of the top row stays, and so does the grid; panned to the far corner, no cell
  // of either word is left, and the grid slides back to one once the finger lifts.
  const Rect before = grid();
  drag(window().center(), {30, 0});
  EXPECT_NEAR(grid().x, before.x + 30, kEps) << "the grid stays where the player left it";
  EXPECT_NE(pointedCell(), 0);
  EXPECT_TRUE(pointedCell() >= 0 && shown(pointedCell()));
  drag(window().center(), {2000, 2000});
  EXPECT_TRUE(pointedCell() >= 0 && shown(pointedCell()));
}

// A wrong answer shakes the window with the grid in it, and leaves the grid where the player had it.
TEST_F(CrosswordPanTest, AWrongAnswerShakesTheWindowAndKeepsThePan) {
  onPhone(320, 568);
  open(rowLevel(9));
  world->advanceSeconds(0.5);
  ASSERT_TRUE(controller().grid_scroll);
  choose(0);
  // The letters from the last to the first: every one in the wrong cell but the middle one.
  const std::vector<int> reversed{18, 17, 16, 15, 14, 13, 12, 11};
  enter(reversed);
  world->advanceSeconds(0.5);
  const Rect rest = window();
  const Vec2 offset = Vec2{grid().x, grid().y} - Vec2{rest.x, rest.y};
  enter({10});
  ASSERT_EQ(controller().nowSquareSelected.get(), nullptr);
  ASSERT_FALSE(controller().board().solved(controller().w.qus[0].ans));
  for (const auto& shake : controller().wrong_shake) EXPECT_TRUE(shake->isPlaying("shake"));
  world->advanceSeconds(0.5);
  EXPECT_EQ(window(), rest);
  EXPECT_NEAR(grid().x - rest.x, offset.x, kEps);
  EXPECT_NEAR(grid().y - rest.y, offset.y, kEps);
}

// The largest shipped grid won at the smallest phone by taps and drags alone: every question chosen by a
// cell the player pans to, its letters from the keys; each question the play moves to slides into view.
// Pictures of the start, the grid panned, and a question chosen in the far corner.
class CrosswordPanWinTest : public CrosswordPanTest, public ::testing::WithParamInterface<Phone> {};

TEST_P(CrosswordPanWinTest, TheLargestGridIsWonOnASmallPhoneByPointerAlone) {
  const Phone phone = GetParam();
  const std::string size = std::to_string(phone.width) + "x" + std::to_string(phone.height);
  onPhone(phone.width, phone.height, 1);
  Screenshots screens{phone.width, phone.height};
  const int step = largestShippedGrid();
  store().setInt("step", step);
  ASSERT_TRUE(launch(step));
  world->advanceSeconds(0.5);
  ASSERT_TRUE(controller().grid_scroll);
  screens.shoot(*world, "crossword_pan_start_" + size);
  drag(window().center(), {-120, 90});
  screens.shoot(*world, "crossword_pan_panned_" + size);

  // The question farthest from where the grid opens (its upper right), chosen first.
  const web_item1& level = controller().w;
  size_t far = 0;
  float farthest = -1;
  for (size_t q = 0; q < level.qus.size(); ++q) {
    const Vec2 c = cell(level.qus[q].ans[0]).gameObject().worldRect().center();
    const Vec2 corner{grid().x + grid().w, grid().y + grid().h};
    const float d = std::hypot(c.x - corner.x, c.y - corner.y);
    if (d > farthest) far = q, farthest = d;
  }
  choose(far);
  expectChosenInView("the far question");
  screens.shoot(*world, "crossword_pan_far_question_" + size);

  std::vector<size_t> order{far};
  for (size_t q = 0; q < level.qus.size(); ++q)
    if (q != far) order.push_back(q);
  for (size_t q : order) {
    if (frame().won_panel->activeSelf()) break;
    if (!controller().board().solved(level.qus[q].ans) && !selected(q)) choose(q);
    for (size_t n = 0; n <= level.qus[q].ans.size() && selected(q) && controller().nowSquareSelected; ++n) {
      Btn1* key = freeButtonWith(controller().nowSquareSelected->char_num);
      ASSERT_NE(key, nullptr);
      tap(key->gameObject());
    }
    world->advanceSeconds(0.5);
    if (!frame().won_panel->activeSelf()) {
      ASSERT_TRUE(controller().board().solved(level.qus[q].ans)) << "question " << q;
      // The play moved on by itself: its question is in view too.
      if (controller().nowQus) expectChosenInView("after question " + std::to_string(q));
    }
  }
  EXPECT_TRUE(frame().won_panel->activeSelf());
  EXPECT_EQ(store().getInt("step"), step + 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, CrosswordPanWinTest, ::testing::Values(Phone{320, 568, true}, Phone{360, 640, true}),
                         [](const auto& phone) {
                           return std::to_string(phone.param.width) + "x" + std::to_string(phone.param.height);
                         });

}  // namespace
