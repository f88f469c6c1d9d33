// A game opened on the map: "Main" first (the kept objects), then "Map" with a chosen frontier, on a
// 414 x 896 screen (one pixel a unit). Steps can be given a launcher record set of the test's own.
#pragma once

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MapManger.h"
#include "game/Script_main/Step.h"
#include "game/Script_main/WebsManger.h"
#include "game/Step_btn.h"
#include "tests/game/GameFixture.h"

class MapFixture : public GameFixture {
 protected:
  void openMap(int frontier) {
    if (!Manger_base::instance) startGame();
    store().setInt("step", frontier);
    openScene("Map");
  }
  MapManger& map() { return *world.findObjectOfType<MapManger>(); }
  engine::GameObject& buttons() { return *map().parent_btns; }
  Step_btn& button(size_t index) { return *buttons().child(index).getComponent<Step_btn>(); }

  // A connect-letters record: a step that opens "Game3" and needs no picture.
  static constexpr const char* kConnectRecord = R"({"letters": ["ك","ت","ا","ب","ي"], "rows": 3, "cols": 4,
      "words": [{"word": "كتاب", "row": 0, "col": 0, "dir": "across"},
                {"word": "كتب", "row": 0, "col": 0, "dir": "down"}, {"word": "بيت", "row": 0, "col": 3, "dir": "down"}]})";

  // The launcher reads these steps from now on: `count` steps of the given type and level record (an
  // unknown type, or a record that does not parse, is refused).
  void useSteps(int count, int type, const std::string& json = "", int pictureSet = 0) {
    engine::GameObject& steps = world.createObject("test_steps");
    for (int i = 0; i < count; ++i)
      steps.addChild(std::to_string(i + 1)).addComponent<Step>(type, pictureSet, json);
    map().websManger->Steps_parent = &steps;
  }
  // Only this one of the sound effects makes a sound, so the mixer's voices tell which one played.
  void onlySound(std::string SoundsManger::*kept) {
    SoundsManger& s = *SoundsManger::instance;
    const auto clip = s.*kept;
    for (auto field : {&SoundsManger::start_web, &SoundsManger::click_square, &SoundsManger::start_btn,
                       &SoundsManger::collect_help, &SoundsManger::collect_hint, &SoundsManger::collect_coins,
                       &SoundsManger::true_effect, &SoundsManger::false_effect, &SoundsManger::click_btn,
                       &SoundsManger::old_effect})
      s.*field = "";
    s.*kept = clip;
    ASSERT_FALSE(clip.empty()) << "the kept effect has its sound";
  }
  int voices() { return world.service<engine::Mixer>().voiceCount(); }
};
