#include "tests/game/question_segments/SegmentsSolver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "tests/game/question_segments/SegmentPlan.h"

SegmentsSolve solveSegments(engine::World& world) {
  SegmentsSolve out;
  Manger6* m = world.findObjectOfType<Manger6>();
  if (!m) {
    out.failure = "no Manger6 in the scene";
    return out;
  }
  segments::Planner planner;
  for (const auto& ref : m->btns)
    planner.keys.push_back(ref && !ref->isGone() && ref->artext ? ref->artext->text() : "");
  std::vector<std::size_t> open;
  // The board's own record: it marks what is solved; the loop ends as soon as a win takes the scene.
  const web_item6& level = m->web;
  for (std::size_t i = 0; i < level.qus.size(); ++i)
    if (!level.qus[i].isSolved) open.push_back(i);
  // Shorter answers first: a longer one may begin with a shorter one, whose selection would solve the
  // shorter one instead while it is open.
  std::stable_sort(open.begin(), open.end(), [&level](std::size_t x, std::size_t y) {
    return level.qus[x].ans.size() < level.qus[y].ans.size();
  });
  for (std::size_t i : open) planner.answers.push_back(level.qus[i].ans);
  const auto plan = planner.plan();
  if (!plan) {
    out.failure = "the keys left cannot build every open answer";
    return out;
  }
  for (std::size_t a = 0; a < open.size(); ++a) {
    const Qus6& q = level.qus[open[a]];
    const std::string name = "question " + std::to_string(open[a]) + " (" + q.qus + ")";
    for (std::size_t k : (*plan)[a]) {
      auto* button = m->btns[k] ? m->btns[k]->gameObject().getComponent<engine::Button>() : nullptr;
      if (!button || !button->clickable()) {
        out.failure = name + ": key " + std::to_string(k) + " cannot be tapped";
        return out;
      }
      button->click();
      ++out.taps;
      world.advanceFrames(1);
      // The last step's win replaces the scene.
      if (!world.findObjectOfType<Manger6>()) return out;
    }
    if (!q.isSolved) {
      out.failure = name + ": its keys were tapped, but it is not solved";
      return out;
    }
  }
  return out;
}
