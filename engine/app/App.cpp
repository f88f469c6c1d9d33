#include "engine/app/App.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/Session.h"
#include "engine/app/WindowRun.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// The design's screen: 414 x 896 units at two pixels a unit.
constexpr int kDefaultWidth = 828;
constexpr int kDefaultHeight = 1792;

// One line on the error output, whatever the texts in it hold.
void printError(const std::string& text) {
  std::fprintf(stderr, "huruf: %s\n", log::echoText(text, 1000).c_str());
}

int runHeadless(const AppOptions& options, const GameSetup& setup) {
  std::vector<ScriptCommand> commands;
  const std::string scriptName = log::echo(options.script);
  if (!options.script.empty()) {
    FileBytes script = FileBytes::read(options.script, kMaxScriptBytes);
    if (!script) {
      printError("cannot read the script " + scriptName + ": " + script.error);
      return 1;
    }
    ParsedScript parsed = parseAutomationScript(*script.bytes, setup.scriptCommands);
    if (!parsed.error.empty()) {
      printError("script " + scriptName + ": " + parsed.error);
      return 1;
    }
    commands = std::move(parsed.commands);
  }

  const int width = options.screenWidth > 0 ? options.screenWidth : kDefaultWidth;
  const int height = options.screenHeight > 0 ? options.screenHeight : kDefaultHeight;
  Session session(options, setup, width, height);
  World& world = session.world;
  OffscreenTarget target(width, height);
  Renderer renderer(target.renderer(), session.fontsFolder());
  // Drawn when a screenshot asks and once at the end: no one looks at the frames in between, and a
  // script that waits minutes of game time stays fast.
  auto renderFrame = [&] { renderer.render(world, ViewMapping::of(world)); };

  startGame(world, options, setup);
  // One frame opens the first scene, the next starts its objects and settles its layout, so that the
  // script's first line sees the screen as a player would.
  world.advanceFrames(2);

  int status = 0;
  if (!options.script.empty()) {
    auto screenshot = [&](const std::string& file) {
      renderFrame();
      return target.savePng(file);
    };
    AutomationHost host{world, world.service<PointerInput>(), screenshot, setup.scriptCommands};
    std::string error = runAutomationScript(host, commands);
    if (!error.empty()) {
      printError("script " + scriptName + " stopped at " + error);
      status = 1;
    }
  } else {
    world.advanceFrames(options.frames);
  }
  renderFrame();
  return status;
}

}  // namespace

int runApp(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedOptions parsed = parseAppOptions(arguments);
  if (!parsed.error.empty()) {
    printError(parsed.error);
    std::fprintf(stderr, "%s\n", appUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s\n\nScript commands (--script FILE, one a line):\n%s\n", appUsage(),
                automationScriptHelp(setup.scriptCommands).c_str());
    return 0;
  }
  return parsed.options.headless ? runHeadless(parsed.options, setup) : runWindow(parsed.options, setup);
}

}  // namespace engine
