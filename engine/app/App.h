// App: runs a game, in a window on the real clock or headless on the simulated clock (see AppOptions).
// It sets up what every run needs before the game's own start: the run's seed, the platform, the
// progress store in the data folder, the resources root, the pointer and keys, the mixer, the renderer;
// then each frame it reads input, steps the world, keeps the canvas size in step with the main camera
// and draws. Headless, it plays the automation script and returns 1 with a message if a line fails.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/AutomationScript.h"
#include "engine/services/LocalAdOptions.h"

namespace engine {

class World;

struct GameSetup {
  std::string title = "huruf";
  // Registers the game's scenes and templates.
  std::function<void(World&)> registerContent;
  // The scene opened first (--scene overrides it).
  std::string firstScene;
  // What the desktop's local purchase service sells: a resource path (LocalCatalogue.h); empty: nothing.
  std::string storeCatalogue;
  // Scenes outside the game's content (a demo, a test bench), registered only when --scene names one.
  std::map<std::string, std::function<void(World&)>> scenesOnRequest;
  // Opens step N of the game (--step N) once the first scene has started.
  std::function<void(World&, int step)> openStep;
  // The interstitial unit's pacing the local advert service keeps (--ads interval, grace override it); read
  // once the resources are in place. None: no pacing.
  std::function<ads::AdUnitPacing(World&)> interstitialPacing;
  // The pictures the first screen shows (resource paths): the window reads them while it makes its
  // renderer, so that the first frame does not wait for them.
  std::vector<std::string> firstScreenPictures;
  // Commands the game adds to the automation scripts' own.
  GameScriptCommands scriptCommands;
};

// The binary's main: returns the process's exit status (0 done, 1 a script line failed, 2 bad options).
int runApp(int argc, char** argv, const GameSetup& setup);

}  // namespace engine
