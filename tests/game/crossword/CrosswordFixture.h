// A fresh game for one crossword test: the game's content and assets, a temporary store, "Main" started
// (so the kept managers exist), and helpers that open "Game1" with a level handed over as the launcher
// hands it, press cells and stand buttons, and restart the whole game on the same store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/Texture.h"
#include "game/app/GameContent.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/puzzles/crossword/Btn1.h"
#include "game/puzzles/crossword/Manger1.h"
#include "game/puzzles/crossword/Square1.h"
#include "tests/game/RestartableGameFixture.h"

class CrosswordFixture : public RestartableGameFixture {
 protected:

  // Opens "Game1" on `level` as step `step`; pictures by question index (missing ones stay empty).
  Manger1& open(const web_item1& level, int step = 5,
                std::vector<std::shared_ptr<const engine::Texture>> pictures = {}) {
    CrosswordHandOver& given = HandOver::in(*world).of<CrosswordHandOver>();
    given.w = level;
    pictures.resize(level.qus.size());
    given.myTexture = std::move(pictures);
    frame().now_step = step;
    world->loadScene("Game1");
    // The scene opens at the end of the first frame, builds its grid in the second, and the grid's
    // cells start and settle their layout in the third.
    world->advanceFrames(3);
    return controller();
  }

  // Opens a shipped step through the level launcher, as the map does; false when it refuses it.
  bool launch(int step) { return launchShipped(step, "Game1"); }

  // The step of the n-th shipped crossword level (from 1), looked up in the shipped records so that the
  // content plan may move the kind's steps; 0 when there are fewer.
  int shippedStep(size_t n) {
    const StepRecords records = StepRecords::load(world->service<engine::Resources>());
    for (size_t i = 0; i < records.steps.size(); ++i)
      if (records.steps[i].type == 1 && --n == 0) return static_cast<int>(i) + 1;
    return 0;
  }

  Manger1& controller() { return *world->findObjectOfType<Manger1>(); }

  Square1& cell(int index) { return *controller().squares.at(static_cast<size_t>(index)); }
  Btn1& slot(int k) { return *controller().btns.at(static_cast<size_t>(k)); }
  void press(Square1& square) {
    square.Click();
    world->advanceFrames(1);
  }
  void press(Btn1& btn) {
    btn.click();
    world->advanceFrames(1);
  }
  // The first free stand button offering the letter; null when none does.
  Btn1* freeButtonWith(int letter) {
    for (auto& ref : controller().btns)
      if (ref && !ref->isBtnClicked && ref->charNum == letter) return ref.get();
    return nullptr;
  }
  // Presses free buttons with these letters in order.
  void enter(const std::vector<int>& letters) {
    for (int letter : letters) {
      Btn1* btn = freeButtonWith(letter);
      ASSERT_NE(btn, nullptr) << "no free button offers letter " << letter;
      press(*btn);
    }
  }
  // The stand's letters by slot, as the buttons show them.
  std::vector<int> standShown() {
    std::vector<int> out;
    for (auto& ref : controller().btns) out.push_back(ref ? ref->charNum : -99);
    return out;
  }
  bool selected(size_t question) { return controller().nowQus == &controller().w.qus.at(question); }


};

// Letter codes of a few letters, for readable levels.
namespace letters {
inline constexpr int alef = 0, hamza = 6, dal = 8, lam = 25, meem = 22, baa = 26, yaa = 27, raa = 34,
                     waw = 32;
}

// A plus of two crossing words on a 3 x 3 grid, every corner a gap:
//   question 0 across the middle row, cells 1, 4, 7: باب (the same letter twice);
//   question 1 down the middle strip, cells 3, 4, 5: ماء. They cross at cell 4 (ا).
inline web_item1 plusLevel() {
  using namespace letters;
  web_item1 w;
  w.hh = 3;
  w.vv = 3;
  w.chars = {-1, baa, -1, meem, alef, hamza, -1, baa, -1};
  w.qus = {{{1, 4, 7}, "تدخل منه إلى البيت", false}, {{3, 4, 5}, "سر الحياة", false}};
  return w;
}

// One word along a single row of `n` strips, letters from `firstCode` on, one cell per strip.
inline web_item1 rowLevel(int n, int firstCode = 10) {
  web_item1 w;
  w.hh = n;
  w.vv = 1;
  Qus1 q;
  q.hint = "كلمة";
  for (int k = 0; k < n; ++k) {
    w.chars.push_back(firstCode + k);
    q.ans.push_back(k);
  }
  w.qus = {q};
  return w;
}
