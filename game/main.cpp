// huruf: the game's entry point.
#include "engine/app/App.h"
#include "game/GameContent.h"

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.title = "huruf";
  setup.registerContent = registerGameContent;
  setup.firstScene = "Main";
  return engine::runApp(argc, argv, setup);
}
