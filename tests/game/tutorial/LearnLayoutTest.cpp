// Every kind's tutorial on its shipped tutorial step, at a phone's 414 x 896 (also with a notch's and a home
// indicator's insets), a small phone's 360 x 640, a tablet's 768 x 1024 and a desktop window's 1280 x 720:
// the hand points at the control the player should press now and all of it stays on the screen, and the
// card stands on the screen below the top bars, over none of what the player needs to follow it.
// The pictures land in the build folder (screenshots/learn_layout_*) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "game/Script_main/LearnManger.h"
#include "game/Script_main/StepRecords.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/CrosswordTutorial.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/scenes/LearnTemplate.h"
#include "tests/game/GameFixture.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/Screenshots.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::World;

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const Rect& inner, const Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
         inner.y + inner.h <= outer.y + outer.h + e;
}
Rect rectOf(const engine::GameObject* o) {
  return o ? o->worldRect() : Rect{};
}
template <class T>
T& the(World& world) {
  return required(world.findObjectOfType<T>(), "the scene has no controller");
}

// The crossword's cell with the fingertip on it, or null.
Square1* cellUnder(World& world, Vec2 fingertip) {
  for (const auto& cell : the<Manger1>(world).squares)
    if (cell && !cell->isHide && cell->gameObject().worldRect().contains(fingertip)) return cell.get();
  return nullptr;
}

struct Case {
  const char* name;
  int type;
  // The step's scene and its panel of the kind's tutorial that shows.
  const char* scene;
  size_t panel;
  // Before the step opens (a saved board), and once it is open (a press that moves the tutorial on).
  std::function<void(World&, engine::KeyValueStore&)> before;
  std::function<void(World&, Vec2 fingertip)> act;
  // Whether the fingertip is on the control to press now.
  std::function<bool(World&, Vec2 fingertip)> pointsRight;
  // What the card must not cover.
  std::function<std::vector<Rect>(World&)> needed;
};

std::vector<Rect> crosswordCells(World& world, bool answerOnly) {
  Manger1& m = the<Manger1>(world);
  const Qus1* answer = m.selectedQuestion();
  std::vector<Rect> out;
  for (const auto& cell : m.squares)
    if (cell && !cell->isHide && (!answerOnly || (answer && std::ranges::count(answer->ans, cell->id))))
      out.push_back(cell->gameObject().worldRect());
  return out;
}

bool onUnsolvedCell(World& world, Vec2 fingertip) {
  const Square1* cell = cellUnder(world, fingertip);
  const CrosswordBoard::Cell* data = cell ? the<Manger1>(world).board().cell(cell->id) : nullptr;
  return data && !data->solved;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"crossword_choose", 1, "Game1", 0, nullptr, nullptr, onUnsolvedCell,
       [](World& w) { return crosswordCells(w, false); }},
      {"crossword_resumed", 1, "Game1", 0,
       // The first answer solved in an earlier visit (on the tutorial step, the grid's middle is one of its
       // cells).
       [](World& w, engine::KeyValueStore& store) {
         const StepRecords shipped = StepRecords::load(w.service<engine::Resources>());
         const int step = Manger_base::instance->LearnGame1;
         for (int cell : shipped.steps.at(static_cast<size_t>(step - 1)).json["qus"][0]["ans"])
           store.setInt("square" + std::to_string(cell), 1);
       },
       nullptr, onUnsolvedCell, [](World& w) { return crosswordCells(w, false); }},
      {"crossword_spell", 1, "Game1", 1, nullptr,
       [](World& w, Vec2 fingertip) {
         if (Square1* cell = cellUnder(w, fingertip)) the<Manger1>(w).clickSquare(*cell);
       },
       [](World& w, Vec2 fingertip) {
         const Btn1* key = the<Manger1>(w).nextLetterBtn();
         return key && key->gameObject().worldRect().contains(fingertip);
       },
       [](World& w) {
         Manger1& m = the<Manger1>(w);
         std::vector<Rect> out = crosswordCells(w, true);
         out.push_back(rectOf(&m.stand_btn->gameObject()));
         for (const Rect& clue : clueParts(m)) out.push_back(clue);
         return out;
       }},
      {"four_pictures", 4, "Game4", 0, nullptr, nullptr,
       [](World& w, Vec2 fingertip) {
         Manger4& m = the<Manger4>(w);
         const int j = m.board().buttonForNextLetter();
         return j >= 0 && m.btns[static_cast<size_t>(j)]->gameObject().worldRect().contains(fingertip);
       },
       [](World& w) {
         Manger4& m = the<Manger4>(w);
         return std::vector<Rect>{rectOf(m.parent_squares.get()), rectOf(m.parent_btns.get())};
       }},
      {"scattered_letters", 2, "Game2", 0, nullptr, nullptr,
       [](World& w, Vec2 fingertip) {
         Manger2& m = the<Manger2>(w);
         const Btn2* first = m.tileAt(m.board().word(0).front());
         return first && first->gameObject().worldRect().contains(fingertip);
       },
       [](World& w) {
         Manger2& m = the<Manger2>(w);
         std::vector<Rect> out{rectOf(m.panel_btns_base.get())};
         for (const auto& label : m.panel_Words) out.push_back(rectOf(&label->gameObject()));
         return out;
       }},
      {"question_segments", 6, "Game6", 0, nullptr, nullptr,
       [](World& w, Vec2 fingertip) {
         Manger6& m = the<Manger6>(w);
         const int k = m.board().firstButtonToPress();
         return k >= 0 && m.btns[static_cast<size_t>(k)]->gameObject().worldRect().contains(fingertip);
       },
       [](World& w) {
         Manger6& m = the<Manger6>(w);
         std::vector<Rect> out{rectOf(&m.panel_help->gameObject())};
         const engine::GameObject& stands = *m.panel_qus_base;
         for (size_t i = 0; i < stands.childCount(); ++i) out.push_back(rectOf(&stands.child(i)));
         return out;
       }},
  };
  return all;
}

struct Screen {
  const char* name;
  int width, height;
  float top = 0, bottom = 0;
};

class LearnLayoutTest : public GameFixture {
 protected:
  // The canvas follows the camera fitted to the screen, as the app keeps it.
  LearnLayoutTest() {
    auto fit = [this] { world.setCanvasSize(engine::ViewMapping::of(world).visibleSize()); };
    world.addHook(World::Phase::Input, fit);
    world.addHook(World::Phase::Late, fit);
  }

  int tutorialStep(int type) {
    const int steps[] = {frame().LearnGame1, frame().LearnGame2, frame().LearnGame3,
                         frame().LearnGame4, frame().LearnGame5, frame().LearnGame6};
    return steps[type - 1];
  }

  // The tutorials of the level before go with it, as when the player leaves a level.
  void endTutorials() {
    for (LearnManger* overlay : world.findObjectsOfType<LearnManger>(true))
      world.destroy(overlay->gameObject());
    world.advanceFrames(1);
  }

  void checkAt(const Screen& screen);
};

void LearnLayoutTest::checkAt(const Screen& screen) {
  SCOPED_TRACE(screen.name);
  world.platform().screenWidth = screen.width;
  world.platform().screenHeight = screen.height;
  world.platform().safeArea = {screen.top, screen.bottom, 0, 0};
  startGame();
  Screenshots screens(screen.width, screen.height);
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    store().deleteAll();
    const int step = tutorialStep(c.type);
    store().setInt("step", step);
    if (c.before) c.before(world, store());
    ASSERT_TRUE(launchShippedStep(world, step, c.scene));
    world.advanceSeconds(0.5);
    auto* overlay = world.findObjectOfType<LearnManger>(true);
    ASSERT_NE(overlay, nullptr);
    engine::GameObject* panel = overlay->panel(c.type, 0).get();
    ASSERT_NE(panel, nullptr);
    auto fingertip = [&] { return panel->childNamed("hand")->rect().anchoredPosition; };
    if (c.act) {
      c.act(world, fingertip());
      world.advanceSeconds(0.5);
      panel = overlay->panel(c.type, c.panel).get();
      ASSERT_NE(panel, nullptr);
    }
    ASSERT_TRUE(panel->activeInHierarchy());

    const Vec2 half = world.canvasSize() * 0.5f;
    const Rect whole{-half.x, -half.y, half.x * 2, half.y * 2};
    EXPECT_TRUE(c.pointsRight(world, fingertip()))
        << "fingertip at " << fingertip().x << ", " << fingertip().y;
    const engine::GameObject* hand = panel->childNamed("hand");
    for (const char* finger : {"picture", "picture_down"}) {
      const engine::GameObject* f = hand->childNamed(finger);
      if (!f || !f->activeSelf()) continue;
      EXPECT_TRUE(inside(f->worldRect(), whole)) << "all of the hand is on the screen";
    }

    const Rect card = panel->childNamed("card")->worldRect();
    EXPECT_TRUE(inside(card, whole));
    EXPECT_LE(card.y + card.h, half.y - LearnPointer::kTopClear - screen.top + 0.5f) << "under the top bars";
    const std::vector<Rect> needed = c.needed(world);
    for (size_t i = 0; i < needed.size(); ++i) EXPECT_FALSE(overlap(card, needed[i])) << "needed area " << i;
    screens.shoot(world, std::string("learn_layout_") + c.name + "_" + screen.name);
    endTutorials();
  }
}

TEST_F(LearnLayoutTest, TheHandPointsAtTheControlAndTheCardCoversNothingNeededAtEverySize) {
  for (const Screen& screen : {Screen{"414x896", 414, 896}, Screen{"360x640", 360, 640},
                               Screen{"768x1024", 768, 1024}, Screen{"1280x720", 1280, 720}})
    checkAt(screen);
}

// The kept top bars are built once with the insets, as on a phone.
TEST_F(LearnLayoutTest, OnAPhoneWithANotchAndAHomeIndicator) {
  checkAt({"414x896_insets", 414, 896, 47, 34});
}

}  // namespace
