// huruf: the game's entry point.
#include "engine/app/App.h"
#include "game/app/GameContent.h"
#include "game/app/GameScriptCommands.h"
#include "game/Script_main/BuildSettings.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/MainScene.h"

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.title = "huruf";
  setup.registerContent = registerGameContent;
  setup.firstScene = "Main";
  setup.firstScreenPictures = mainMenuPictures();
  setup.storeCatalogue = "game_data/store_catalogue";
  // Not part of the game: a look at what the engine draws, for `huruf --scene Demo`.
  setup.scenesOnRequest["Demo"] = registerDemoScene;
  setup.openStep = openShippedStep;
  setup.scriptCommands = gameScriptCommands();
  setup.interstitialPacing = [](engine::World& world) {
    const BuildSettings& settings = BuildSettings::of(world);
    return engine::ads::AdUnitPacing{settings.ad_interstitial_interval, settings.ad_interstitial_grace};
  };
  return engine::runApp(argc, argv, setup);
}
