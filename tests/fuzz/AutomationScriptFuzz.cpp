// The automation script, as `huruf --script FILE` reads it: the input is the script's text. Parsing it
// with the game's commands never crashes; every path a parsed tap, press or move names is looked up in
// the main menu's tree, which gives an object or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/AutomationScript.h"
#include "engine/app/ObjectPath.h"
#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "game/app/GameContent.h"
#include "game/app/GameScriptCommands.h"

namespace {

struct MainMenu {
  engine::World world;
  engine::GameScriptCommands commands = gameScriptCommands();
  MainMenu() {
    world.service<engine::Resources>().setRoot(HURUF_SOURCE_DIR "/assets");
    registerGameContent(world);
    world.loadScene("Main");
    world.advanceFrames(2);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MainMenu menu;
  const engine::ParsedScript script =
      engine::parseAutomationScript(std::string(reinterpret_cast<const char*>(data), size), menu.commands);
  // A refusal names its line.
  if (!script.error.empty() && script.error.rfind("line ", 0) != 0) std::abort();
  for (const engine::ScriptCommand& command : script.commands) {
    if (command.verb != "tap" && command.verb != "press" && command.verb != "move") continue;
    std::string error;
    if (!engine::findObjectByPath(menu.world, command.argument, error) && error.empty()) std::abort();
  }
  return 0;
}
