// One journey through the game in a real window, for its peak memory: the main menu, the map, a level of
// each kind with the way back to the map after each, then the main menu again, and the game quits. It is
// the game itself (its window loop, renderer, sounds and idle work, the same options); a hook on its world
// plays the player's part on a timetable of world time. still_screens.py reads the run's largest resident
// set beside the bare window's.
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/World.h"
#include "game/Script_main/BuildSettings.h"
#include "game/app/GameContent.h"

namespace {

using engine::World;

// The shipped steps that open each kind of level: crossword, four pictures, scattered letters, question
// segments, quick question.
constexpr int kOneOfEachKind[] = {1, 3, 7, 9, 33};
// Seconds on each screen: long enough for its opening animation, its sounds and its idle work.
constexpr double kOnMenu = 2, kOnMap = 2.5, kOnLevel = 3;

struct Leg {
  double at;
  std::function<void(World&)> act;
};

std::vector<Leg> timetable() {
  std::vector<Leg> legs;
  double at = kOnMenu;
  legs.push_back({at, [](World& w) { w.loadScene("Map"); }});
  for (const int step : kOneOfEachKind) {
    at += kOnMap;
    legs.push_back({at, [step](World& w) { openShippedStep(w, step); }});
    at += kOnLevel;
    // The level's way out, past its confirmation: the map again.
    legs.push_back({at, [](World& w) { w.loadScene("Map"); }});
  }
  at += kOnMap;
  legs.push_back({at, [](World& w) { w.loadScene("Main"); }});
  at += kOnMenu;
  legs.push_back({at, [](World& w) {
                    std::fprintf(stderr, "journey: done\n");
                    w.platform().quit();
                  }});
  return legs;
}

struct Journey {
  std::vector<Leg> legs = timetable();
  size_t next = 0;

  void turn(World& world) {
    // The timetable runs on world time, so the loop must not sleep through a leg.
    world.requestFrame();
    if (next < legs.size() && world.time().time >= legs[next].at) legs[next++].act(world);
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.title = "huruf";
  setup.registerContent = [](World& world) {
    registerGameContent(world);
    auto journey = std::make_shared<Journey>();
    world.addHook(World::Phase::Input, [&world, journey] { journey->turn(world); });
  };
  setup.firstScene = "Main";
  setup.storeCatalogue = "game_data/store_catalogue";
  setup.openStep = openShippedStep;
  setup.interstitialPacing = [](World& world) {
    const BuildSettings& settings = BuildSettings::of(world);
    return engine::ads::AdUnitPacing{settings.ad_interstitial_interval, settings.ad_interstitial_grace};
  };
  return engine::runApp(argc, argv, setup);
}
