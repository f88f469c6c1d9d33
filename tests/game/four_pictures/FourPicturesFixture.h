// A started game for one four-pictures test: helpers that open "Game4" on a level handed over as the
// launcher hands it (or on a shipped step, through the launcher), press buttons and cells, and spell words.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/Chars.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/puzzles/four_pictures/Btn4.h"
#include "game/puzzles/four_pictures/Manger4.h"
#include "game/puzzles/four_pictures/Square4.h"
#include "tests/game/LaunchShipped.h"
#include "tests/game/GameFixture.h"

class FourPicturesFixture : public StartedGameFixture {
 protected:
  // Opens "Game4" on `level` as step `step`, with the shipped pictures of step 3.
  Manger4& open(const web_item4& level, int step = 5) {
    FourPicturesHandOver& given = HandOver::in(world).of<FourPicturesHandOver>();
    given.w = level;
    engine::Resources& resources = world.service<engine::Resources>();
    for (size_t k = 0; k < given.myTexture.size(); ++k)
      given.myTexture[k] = resources.texture("part1/type4/web1/img" + std::to_string(k + 1));
    frame().now_step = step;
    world.loadScene("Game4");
    // The scene opens at the end of the first frame, builds its cells in the second, and they start and
    // settle their layout in the third.
    world.advanceFrames(3);
    return controller();
  }

  // Opens a shipped step through the level launcher, as the map does; false when it refuses it.
  bool launch(int step) { return launchShippedStep(world, step, "Game4"); }

  // The step of the n-th shipped four-pictures level (from 1), looked up in the shipped records so that the
  // content plan may move the kind's steps; 0 when there are fewer.
  int shippedStep(size_t n) {
    const StepRecords records = StepRecords::load(world.service<engine::Resources>());
    for (size_t i = 0; i < records.steps.size(); ++i)
      if (records.steps[i].type == 4 && --n == 0) return static_cast<int>(i) + 1;
    return 0;
  }

  // Leaves the level for the map, as its back button does.
  void leave() {
    frame().Qut_btn(true);
    world.advanceFrames(3);
  }

  Manger4& controller() { return required(world.findObjectOfType<Manger4>(), "no Manger4 in the scene"); }
  Square4& cell(size_t i) { return *controller().squares.at(i); }
  Btn4& button(size_t j) { return *controller().btns.at(j); }

  void press(Btn4& btn) {
    btn.click();
    world.advanceFrames(1);
  }
  void press(Square4& square) {
    square.click(true);
    world.advanceFrames(1);
  }
  // The first free button with the letter; null when none.
  Btn4* freeButtonWith(int code) {
    for (auto& ref : controller().btns)
      if (ref && ref->gameObject().activeSelf() && ref->id_square_link == -1 && ref->num_char == code)
        return ref.get();
    return nullptr;
  }
  // Presses free buttons with these letters in order.
  void spell(const std::vector<int>& codes) {
    for (int code : codes) {
      Btn4* btn = freeButtonWith(code);
      ASSERT_NE(btn, nullptr) << "no free button offers letter " << code;
      press(*btn);
    }
  }
  // The cells' letters, as they show them.
  std::string shown() {
    std::string out;
    for (auto& ref : controller().squares) out += ref->text->text.empty() ? "_" : ref->text->text;
    return out;
  }
  engine::Color colorOf(Square4& square) { return square.background->color; }
  engine::Color colorOf(Btn4& btn) { return btn.background->color; }
  // Lets the right answer's celebration run out.
  void celebrate() { world.advanceSeconds(Manger4::celebrationSeconds + 0.2); }
};

// Letter codes of a few letters (game/Script_main/Chars.cpp), for readable levels.
namespace letters {
inline constexpr int alef = 0, dal = 8, haa = 10, meem = 22, noon = 23, taa = 24, lam = 25, baa = 26,
                     yaa = 27, seen = 28, waw = 32, raa = 34;
}

// بحر, with a second ب, a ر and plain fillers among the twelve buttons.
inline web_item4 seaLevel() {
  using namespace letters;
  web_item4 w;
  w.url_img = 1;
  w.ans = {baa, haa, raa};
  w.btns = {meem, raa, baa, waw, haa, seen, baa, noon, dal, alef, lam, taa};
  return w;
}

inline bool sameColor(engine::Color a, engine::Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
