/*
 * Plays a level through pointer input alone and reads the outcome back from the word labels.
 * solveScattered takes the words in order and hands each unfound one to traceTiles, which turns
 * tile indexes into screen pixels for the press and moves. The controller is looked up again after
 * frames pass, since a win can replace the scene.
 */
#include "tests/game/scattered_letters/ScatteredSolver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/DrawList.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"

namespace {

// The screen pixel over a tile's centre.
bool pixelOf(engine::World& world, int index, engine::Vec2& pixel) {
  Manger2* m = world.findObjectOfType<Manger2>();
  Btn2* tile = m ? m->tileAt(index) : nullptr;
  if (!tile) return false;
  const engine::Vec2 centre = tile->gameObject().worldRect().center();
  // A rectangle of zero size carries the point through the mapping; only its corner is read.
  const engine::Rect px = engine::ViewMapping::of(world).toPixels({centre.x, centre.y, 0, 0});
  pixel = {px.x, px.y};
  return true;
}

}  // namespace

bool traceTiles(engine::World& world, const std::vector<int>& cells) {
  auto& input = world.service<engine::PointerInput>();
  for (size_t i = 0; i < cells.size(); ++i) {
    engine::Vec2 pixel;
    if (!pixelOf(world, cells[i], pixel)) {
      // At i = 0 nothing is pressed yet; later the pointer is down and would stay held into the
      // next trace.
      if (i > 0) input.release();
      world.advanceFrames(1);
      return false;
    }
    if (i == 0)
      input.press(pixel);
    else
      input.moveTo(pixel);
    world.advanceFrames(1);
  }
  input.release();
  world.advanceFrames(1);
  return true;
}

ScatteredSolve solveScattered(engine::World& world) {
  ScatteredSolve out;
  Manger2* m = world.findObjectOfType<Manger2>();
  if (!m) {
    out.failure = "no Manger2 in the scene";
    return out;
  }
  // A copy: the won level's scene may go before the loop ends.
  const web_item2 level = m->web;
  for (size_t i = 0; i < level.qus.size(); ++i) {
    const std::string name = "word " + std::to_string(i);
    auto found = [&] {
      Manger2* now = world.findObjectOfType<Manger2>();
      // The won level may have replaced the scene.
      if (!now) return true;
      // A word without a label counts as not found.
      const Panel_word* label = i < now->panel_Words.size() ? now->panel_Words[i].get() : nullptr;
      return label && label->found();
    };
    if (found()) continue;
    if (!traceTiles(world, level.qus[i].ans)) {
      out.failure = name + ": a tile of it is not on the board";
      return out;
    }
    // Words already found were skipped, so three words with one restored give 2 traces.
    ++out.traces;
    if (!world.findObjectOfType<Manger2>()) return out;
    if (!found()) {
      out.failure = name + ": traced in order, but not found";
      return out;
    }
  }
  return out;
}
