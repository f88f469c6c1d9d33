#include "engine/app/App.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/Resources.h"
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
    for (int frame = 0; frame < options.frames && !world.platform().quitRequested; ++frame)
      world.advanceFrames(1);
    if (world.platform().quitRequested) log::info("The game quit; the headless run ends here");
  }
  renderFrame();
  return status;
}

// The scenes a run may open: those the game registers and those it adds on request.
std::vector<std::string> sceneNames(const GameSetup& setup) {
  World world;
  if (setup.registerContent) setup.registerContent(world);
  std::vector<std::string> names = world.sceneNames();
  for (const auto& [name, add] : setup.scenesOnRequest) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

constexpr const char* kExitStatuses =
    "Exit status: 0 done; 1 the script could not be read or one of its lines could not be carried out;\n"
    "2 bad options or an unknown scene, no assets folder, or no display for the window (use --headless).";

}  // namespace

int runApp(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedOptions parsed = parseAppOptions(arguments);
  if (!parsed.error.empty()) {
    printError(parsed.error);
    std::fprintf(stderr, "usage: huruf [OPTION]... (huruf --help lists them)\n");
    return 2;
  }
  AppOptions options = parsed.options;
  if (options.help) {
    std::printf(
        "%s\n\nScript commands (--script FILE, one a line; blank lines and lines starting with # are "
        "skipped):\n%s\n\n%s\n",
        appUsage(sceneNames(setup)).c_str(), automationScriptHelp(setup.scriptCommands).c_str(),
        kExitStatuses);
    return 0;
  }
  if (!options.scene.empty()) {
    const std::vector<std::string> scenes = sceneNames(setup);
    if (std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
      printError("unknown scene " + log::echo(options.scene) + " (" + joined(scenes) + ")");
      return 2;
    }
  }
  // Without its assets the game would start blind and log a line for every file it misses.
  const Resources::RootLookup assets = Resources::findRoot(options.assets);
  if (!assets.found) {
    printError(assets.error);
    return 2;
  }
  options.assets = assets.root;
  return options.headless ? runHeadless(options, setup) : runWindow(options, setup);
}

}  // namespace engine
