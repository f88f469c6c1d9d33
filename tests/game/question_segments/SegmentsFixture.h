// A fresh game for one question-segments test: the game's content and assets, a temporary store, "Main"
// started (so the kept managers exist), and helpers that open "Game6" with a level handed over as the
// launcher hands it, tap keys by their segment, and restart the whole game on the same store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameContent.h"
#include "game/Script_main/HandOver.h"
#include "game/Script_main/CoinsManger.h"
#include "game/Script_main/Manger_base.h"
#include "game/Script_main/StepRecords.h"
#include "game/Script_main/WebsManger.h"
#include "game/puzzles/question_segments/Btn6.h"
#include "game/puzzles/question_segments/Manger6.h"
#include "game/puzzles/question_segments/Panel_qus_item.h"
#include "tests/game/RestartableGameFixture.h"
#include "tests/game/GameFixture.h"

class SegmentsFixture : public RestartableGameFixture {
 protected:

  // Opens "Game6" on `level` as step `step` (the frontier of a fresh install is step 1).
  Manger6& open(const web_item6& level, int step = 1) {
    HandOver::in(*world).of<SegmentsHandOver>().web = level;
    frame().now_step = step;
    world->loadScene("Game6");
    // The scene opens at the end of the first frame, builds its board in the second, and the keys start
    // and settle their layout in the third.
    world->advanceFrames(3);
    return controller();
  }

  // Opens a shipped step through the level launcher, as the map does; false when it refuses it.
  bool launch(int step) { return launchShipped(step, "Game6"); }

  Manger6& controller() { return required(world->findObjectOfType<Manger6>(), "no Manger6 in the scene"); }

  Btn6& key(std::size_t k) { return required(controller().btns.at(k).get(), "no key " + std::to_string(k)); }
  Panel_qus_item& row(std::size_t i) {
    return required(controller().Quss.at(i).get(), "no row " + std::to_string(i));
  }
  std::string answerShown(std::size_t i) { return row(i).text_ans->text(); }
  // The first key on the board, not used and not selected, showing the segment.
  Btn6& keyWith(const std::string& segment) {
    for (auto& ref : controller().btns)
      if (ref && !ref->isGone() && !ref->isBtnClicked && ref->artext->text() == segment) return *ref;
    throw std::runtime_error("no free key shows " + segment);
  }
  // A tap on the key's button, as the pointer gives it.
  void tap(Btn6& btn) {
    btn.gameObject().getComponent<engine::Button>()->click();
    world->advanceFrames(1);
  }
  void tapSegments(const std::vector<std::string>& segments) {
    for (const std::string& s : segments) tap(keyWith(s));
  }
  bool gone(const Btn6& btn) {
    auto* button = btn.gameObject().getComponent<engine::Button>();
    return !btn.background->enabled() && !button->enabled() && !btn.artext->gameObject().activeSelf();
  }


};

// A level of `questions` (text, answer) over the segments, laid out `vv` to a row.
inline web_item6 segmentsLevel(std::vector<std::pair<std::string, std::string>> questions,
                               std::vector<std::string> chars, int vv) {
  web_item6 web;
  web.vv = vv;
  web.hh = static_cast<int>((chars.size() + static_cast<std::size_t>(vv) - 1) / static_cast<std::size_t>(vv));
  chars.resize(static_cast<std::size_t>(web.hh * vv));
  web.chars = std::move(chars);
  for (auto& [q, a] : questions) web.qus.push_back({q, a});
  return web;
}

// Three capitals over eight segments and an empty place:
//   باريس = با + ريس, روما = رو + ما, القاهرة = ال + قا + هرة; ميلا is a decoy.
inline web_item6 capitalsLevel() {
  return segmentsLevel({{"عاصمة فرنسا", "باريس"}, {"عاصمة إيطاليا", "روما"}, {"عاصمة مصر", "القاهرة"}},
                       {"", "ريس", "ما", "قا", "با", "ميلا", "هرة", "رو", "ال"}, 3);
}
