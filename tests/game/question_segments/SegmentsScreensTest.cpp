// The question-segments screen rendered headless at the design's size: a level at its start, with a
// selection, with a solved row, with a half hint, and won; and the tutorial step. The pictures land in the
// build folder (screenshots/) for a person to look at; the test checks that keys, rows and the selection
// line are really drawn where they stand and in the colours of their state.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/DrawList.h"
#include "game/Script_main/LearnManger.h"
#include "tests/game/Screenshots.h"
#include "tests/game/question_segments/SegmentPlan.h"
#include "tests/game/question_segments/SegmentsFixture.h"
#include "tests/game/question_segments/SegmentsSolver.h"

namespace {

class SegmentsScreensTest : public SegmentsFixture {
 protected:
  // Renders the current frame; returns the colour at a point of an object (by fractions of its size, from
  // its lower-left corner).
  engine::Color shoot(const std::string& name, engine::GameObject* at = nullptr,
                      engine::Vec2 where = {0.5f, 0.5f}) {
    // Past every clip that a tap started.
    world->advanceSeconds(0.6);
    screens.shoot(*world, name);
    return at ? screens.colourAt(*at, where) : engine::Color{};
  }
  static bool near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  }

  Screenshots screens;
};

// The first shipped step of seven questions: the most rows of questions the screen holds. 0 when none ships.
int sevenQuestionStep(engine::World& world) {
  const StepRecords records = StepRecords::load(world.service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i) {
    const engine::Json& level = records.steps[i].json;
    if (records.steps[i].type == 6 && level.is_object() && level["qus"].size() == 7) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The half hint's text: the first half of the answer's letters (every letter of the game is one UTF-16 unit).
std::string halfShown(const std::string& answer) {
  std::vector<std::size_t> starts;
  for (std::size_t b = 0; b < answer.size(); ++b)
    if ((static_cast<unsigned char>(answer[b]) & 0xC0) != 0x80) starts.push_back(b);
  const std::size_t half = starts.size() / 2;
  return answer.substr(0, half < starts.size() ? starts[half] : answer.size()) + "..";
}

TEST_F(SegmentsScreensTest, ALevelAtItsStartWithASelectionASolvedRowAHalfHintAndWon) {
  const int step = sevenQuestionStep(*world);
  ASSERT_GT(step, 0) << "no level of seven questions ships";
  ASSERT_TRUE(launch(step));
  Manger6& m = controller();
  ASSERT_EQ(controller().web.qus.size(), 7u);
  // A free key is white at its edge, away from its text.
  EXPECT_GT(Screenshots::brightness(shoot("segments_start", &key(0).gameObject(), {0.1f, 0.5f})), 0.9f);

  // The keys that build the first answer, planned on the live board.
  segments::Planner planner;
  for (auto& ref : m.btns) planner.keys.push_back(ref->artext->text());
  for (const Qus6& q : controller().web.qus) planner.answers.push_back(q.ans);
  const auto plan = planner.plan();
  ASSERT_TRUE(plan);
  const std::vector<std::size_t> taps = plan->front();
  ASSERT_GE(taps.size(), 2u);

  // A selection that makes no answer: its keys take select2, free keys stay white, the line shows it.
  tap(key(taps[0]));
  Btn6* wrong = nullptr;
  for (std::size_t k = 0; k < m.btns.size() && !wrong; ++k) {
    Btn6& candidate = key(k);
    const std::string joined = key(taps[0]).artext->text() + candidate.artext->text();
    bool answers = false;
    for (const Qus6& q : controller().web.qus) answers |= q.ans == joined;
    if (!candidate.isGone() && !candidate.isBtnClicked && k != taps[1] && !answers &&
        candidate.artext->text() != key(taps[1]).artext->text())
      wrong = &candidate;
  }
  ASSERT_NE(wrong, nullptr);
  tap(*wrong);
  Btn6& right = key(taps[1]);
  EXPECT_TRUE(near(shoot("segments_selection", &wrong->gameObject(), {0.1f, 0.5f}), frame().select2));
  EXPECT_GT(Screenshots::brightness(shoot("segments_selection", &right.gameObject(), {0.1f, 0.5f})), 0.9f);
  EXPECT_FALSE(m.select_text->text.empty());
  EXPECT_TRUE(m.btn_remove->activeSelf());

  // The wrong key out, the right ones in: the row is solved, its field turns green.
  tap(*wrong);
  for (std::size_t t = 1; t < taps.size(); ++t) tap(key(taps[t]));
  ASSERT_TRUE(controller().web.qus[0].isSolved);
  const engine::Color field = shoot("segments_solved_row", &row(0).Panel_Text_ans->child(0), {0.08f, 0.5f});
  EXPECT_GT(field.g, field.r + 0.05f) << "the solved field is green";

  // A half hint on the next question.
  m.showChar();
  EXPECT_EQ(answerShown(1), halfShown(controller().web.qus[1].ans));
  shoot("segments_half_hint");

  EXPECT_EQ(solveSegments(*world).failure, "");
  shoot("segments_won");
  EXPECT_TRUE(frame().won_panel->activeSelf());
}

TEST_F(SegmentsScreensTest, TheTutorialStepOpensWithItsPanelOverTheBoard) {
  store().setInt("step", frame().LearnGame6);
  ASSERT_TRUE(launch(frame().LearnGame6));
  auto* overlay = world->findObjectOfType<LearnManger>(true);
  ASSERT_NE(overlay, nullptr);
  shoot("segments_tutorial");
  EXPECT_TRUE(overlay->panel(6)->activeInHierarchy());
}

}  // namespace

namespace {

engine::Rect unite(engine::Rect a, engine::Rect b) {
  const float right = std::max(a.x + a.w, b.x + b.w), top = std::max(a.y + a.h, b.y + b.h);
  a.x = std::min(a.x, b.x);
  a.y = std::min(a.y, b.y);
  return {a.x, a.y, right - a.x, top - a.y};
}

// Every shipped board shows its questions between the top bar and the hint panel, and its keys inside the
// panel, at full size: the content tool keeps the levels within what the screen holds.
TEST_F(SegmentsScreensTest, EveryShippedBoardFitsTheScreenAtFullSize) {
  const StepRecords records = StepRecords::load(world->service<engine::Resources>());
  for (size_t i = 0; i < records.steps.size(); ++i) {
    if (records.steps[i].type != 6) continue;
    const int step = static_cast<int>(i) + 1;
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(launch(step));
    Manger6& m = controller();
    EXPECT_EQ(m.panel_qus_base->rect().localScale.x, 1.0f);
    EXPECT_EQ(m.panel_btns_base->rect().localScale.x, 1.0f);
    engine::Rect questions = row(0).gameObject().worldRect();
    for (size_t q = 1; q < m.Quss.size(); ++q) questions = unite(questions, row(q).gameObject().worldRect());
    const engine::Rect bar = m.Top_panel->gameObject().worldRect();
    const engine::Rect panel = m.panel_help->gameObject().worldRect();
    EXPECT_LT(questions.y + questions.h, bar.y);
    EXPECT_GT(questions.y, panel.y + panel.h);
    for (auto& ref : m.btns) {
      if (ref->isGone()) continue;
      const engine::Rect r = ref->gameObject().worldRect();
      EXPECT_GE(r.x, panel.x) << ref->artext->text();
      EXPECT_LE(r.x + r.w, panel.x + panel.w) << ref->artext->text();
      EXPECT_GE(r.h, 44.0f) << "a key stays easy to press";
    }
    shoot("segments_step" + std::to_string(step));
  }
}

}  // namespace
