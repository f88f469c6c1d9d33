// A fresh game for one scattered-letters test: the game's content and assets, a temporary store, "Main"
// started (so the kept managers exist), and helpers that open "Game2" with a level handed over as the
// launcher hands it, trace tiles with the pointer, and restart the whole game on the same store.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "game/app/GameContent.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/SoundsManger.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/puzzles/scattered_letters/Btn2.h"
#include "game/puzzles/scattered_letters/Manger2.h"
#include "game/puzzles/scattered_letters/Panel_word.h"
#include "game/scenes/Widgets.h"
#include "tests/game/RestartableGameFixture.h"
#include "tests/game/scattered_letters/ScatteredSolver.h"

class ScatteredFixture : public RestartableGameFixture {
 protected:

  // Opens "Game2" on `level` as step `step`, with an optional picture; `beforeStart` may change the
  // controller the scene built before it builds the board.
  Manger2& open(const web_item2& level, int step = 30,
                std::shared_ptr<const engine::Texture> picture = nullptr,
                const std::function<void(Manger2&)>& beforeStart = nullptr) {
    ScatteredHandOver& given = HandOver::in(*world).of<ScatteredHandOver>();
    given.web = level;
    given.myTexture = std::move(picture);
    frame().now_step = step;
    world->loadScene("Game2");
    // The scene opens at the end of the first frame, lays out its grid in the second (the labels come at
    // its end), and the tiles start in the third.
    world->advanceFrames(1);
    if (beforeStart) beforeStart(controller());
    world->advanceFrames(2);
    return controller();
  }

  // Opens a shipped step through the level launcher, as the map does; false when it refuses it.
  bool launch(int step) { return launchShipped(step, "Game2"); }

  // The first shipped scattered-letters step whose level `wanted` accepts, 0 when there is none: the plan
  // may move the kind's steps, so tests look them up by what they hold.
  int shippedStepWhere(const std::function<bool(const web_item2&)>& wanted) {
    const StepRecords records = StepRecords::load(world->service<engine::Resources>());
    for (size_t i = 0; i < records.steps.size(); ++i) {
      if (records.steps[i].type != 2) continue;
      const auto level = engine::fromJsonValue<web_item2>(records.steps[i].json);
      if (level && wanted(*level)) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  Manger2& controller() { return *world->findObjectOfType<Manger2>(); }

  Btn2& tile(int index) { return *controller().tileAt(index); }
  Panel_word& label(size_t word) { return *controller().panel_Words.at(word); }
  bool found(size_t word) { return label(word).found(); }
  engine::Color background(int index) { return tile(index).background->color; }
  void trace(const std::vector<int>& cells) { ASSERT_TRUE(traceTiles(*world, cells)); }
  // The screen pixel over tile k's centre.
  engine::Vec2 pixelOf(int k) {
    const engine::Vec2 c = tile(k).gameObject().worldRect().center();
    const engine::Rect p = engine::ViewMapping::of(*world).toPixels({c.x, c.y, 0, 0});
    return {p.x, p.y};
  }
  engine::PointerInput& pointer() { return world->service<engine::PointerInput>(); }
  // The frame's colour of the cycle, by position.
  engine::Color cycle(int k) { return frame().ArrayColors.at(static_cast<size_t>(k)); }

  // How many times the sound effect `clip` starts while `action` runs; the other effects are muted meanwhile.
  int timesPlayed(std::string SoundsManger::*clip,
                  const std::function<void()>& action) {
    SoundsManger& sounds = *SoundsManger::instance;
    using Field = std::string SoundsManger::*;
    const Field all[] = {&SoundsManger::start_web,    &SoundsManger::click_square,
                         &SoundsManger::start_btn,    &SoundsManger::collect_help,
                         &SoundsManger::collect_hint, &SoundsManger::collect_coins,
                         &SoundsManger::true_effect,  &SoundsManger::false_effect,
                         &SoundsManger::click_btn,    &SoundsManger::old_effect};
    std::vector<std::string> kept;
    for (Field f : all) {
      kept.push_back(sounds.*f);
      if (f != clip) sounds.*f = "";
    }
    auto& mixer = world->service<engine::Mixer>();
    const int before = mixer.voiceCount();
    action();
    const int played = mixer.voiceCount() - before;
    for (size_t i = 0; i < kept.size(); ++i) sounds.*all[i] = kept[i];
    return played;
  }


};

// Letter codes of a few letters, for readable levels.
namespace letters {
inline constexpr int alef = 0, dal = 8, haa = 10, lam = 25, meem = 22, noon = 23, taa = 24, baa = 26,
                     yaa = 27, seen = 28, raa = 34, waw = 32, qaf = 16, kaf = 21, shin = 29;
}

// A level from its grid (row by row, -1 a blank) and its words' cells.
inline web_item2 gridLevel(int hh, int vv, std::vector<int> chars, std::vector<std::vector<int>> words) {
  web_item2 w;
  w.hh = hh;
  w.vv = vv;
  w.chars = std::move(chars);
  for (auto& ans : words) w.qus.push_back(Qus2{std::move(ans)});
  return w;
}

// Three words on a 3 x 3 grid, each a turning path:
//   word 0 "قمر": 0, 1, 4      word 1 "باب": 2, 5, 8      word 2 "سمك": 3, 6, 7
inline web_item2 threeWords() {
  using namespace letters;
  return gridLevel(3, 3, {qaf, meem, baa, seen, raa, alef, meem, kaf, baa},
                   {{0, 1, 4}, {2, 5, 8}, {3, 6, 7}});
}
