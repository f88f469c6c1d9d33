// huruf: the game's entry point.
#include "engine/app/App.h"
#include "game/GameContent.h"
#include "game/GameScriptCommands.h"

// Fills a GameSetup with the game's title, content, first scene and script commands, and returns
// runApp's result as exit code.
int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.title = "huruf";
  setup.registerContent = registerGameContent;
  setup.firstScene = "Main";
  setup.scriptCommands = gameScriptCommands();
  return engine::runApp(argc, argv, setup);
}
