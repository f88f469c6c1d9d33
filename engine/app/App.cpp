#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/LocalPurchases.h"
#include "engine/app/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/IdleWork.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/services/LocalAdService.h"
#include "engine/store/NewStoreFiles.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// The design's screen: 414 x 896 units at two pixels a unit.
constexpr int kDefaultWidth = 828;
constexpr int kDefaultHeight = 1792;
// Seconds of idle work after a drawn frame, and in a turn of the loop with nothing to draw.
constexpr double kSliceAfterFrame = 0.002;
constexpr double kSliceWhenStill = 0.004;

// The part of the run both modes share: store, resources, input, canvas size.
class Session {
 public:
  // deferNewStores: the store files a first launch lacks are made after the first frame
  // (NewStoreFiles).
  Session(const AppOptions& options, const GameSetup& setup, int screenWidth, int screenHeight,
          bool deferNewStores) {
    if (options.seed) world.setRandomSeed(*options.seed);
    NewStoreFiles& stores = world.service<NewStoreFiles>();
    if (deferNewStores) stores.deferCreation();
    world.service<Prefs>().use(stores.open(defaultStorePath(options.dataDir)));
    world.service<Settings>().use(stores.open(settingsStorePath(options.dataDir)));
    Platform& platform = world.platform();
    if (options.platform) platform.platform = *options.platform;
    platform.screenWidth = screenWidth;
    platform.screenHeight = screenHeight;
    // runApp has found the folder by now.
    resources().setRoot(options.assets);
    useLocalPurchases(world, options.store, setup.storeCatalogue, options.dataDir);
    auto ads = ads::LocalAdService::make(world, options.ads);
    world.service<ads::Advertising>().use(ads, ads);
    world.service<PointerInput>().attach(world);
    // The root objects fill the visible area, which follows the main camera and the screen's shape:
    // settled before the frame's input (hit tests) and again after its updates (a camera fitted to the
    // screen when its scene starts is drawn right in that same frame).
    auto fitCanvas = [this] { world.setCanvasSize(ViewMapping::of(world).visibleSize()); };
    canvasHooks_[0] = world.addHook(World::Phase::Input, fitCanvas);
    canvasHooks_[1] = world.addHook(World::Phase::Late, fitCanvas);
    fitCanvas();
  }
  ~Session() {
    for (int hook : canvasHooks_) world.removeHook(hook);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Resources& resources() { return world.service<Resources>(); }
  std::string fontsFolder() { return resources().root() + "/fonts"; }

  World world;

 private:
  int canvasHooks_[2] = {0, 0};
};

void startGame(World& world, const AppOptions& options, const GameSetup& setup) {
  if (setup.registerContent) setup.registerContent(world);
  const auto extra = setup.scenesOnRequest.find(options.scene);
  if (extra != setup.scenesOnRequest.end() && extra->second) extra->second(world);
  // The game's first scene always opens first and starts its objects (the game's kept managers), as a player
  // would see it; then the scene --scene names, or the step --step names.
  if (!setup.firstScene.empty()) world.loadScene(setup.firstScene);
  const bool another = !options.scene.empty() && options.scene != setup.firstScene;
  if (another || (options.step > 0 && setup.openStep)) {
    world.step(0);
    world.step(0);
  }
  if (another) world.loadScene(options.scene);
  if (options.step > 0 && setup.openStep) setup.openStep(world, options.step);
}

// "12.3 ms", for the redraw log.
std::string milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
  return text;
}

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
  Session session(options, setup, width, height, false);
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

// A portrait window that fits the desktop: the design's shape at most 90% of the usable height.
void windowSize(const AppOptions& options, int& width, int& height) {
  if (options.screenWidth > 0) {
    width = options.screenWidth;
    height = options.screenHeight;
    return;
  }
  SDL_Rect usable{0, 0, 1280, 800};
  SDL_GetDisplayUsableBounds(0, &usable);
  height = std::max(480, usable.h * 9 / 10);
  width = height * 414 / 896;
}

// SDL's video drivers that show nothing: with no display SDL may fall back on one, and the game would run
// where no one can see it.
bool isInvisibleDriver(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (driver && std::strcmp(driver, name) == 0) return true;
  return false;
}

// Why there is no desktop to open a window on, before SDL tries each of its drivers in turn (and the
// display libraries it tries print lines of their own); empty when there may be one. A chosen SDL driver
// (SDL_VIDEODRIVER, a console's kmsdrm) is SDL's to try.
std::string missingDisplay() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(variable); value && *value) return {};
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#else
  return {};
#endif
}

int runWindow(const AppOptions& options, const GameSetup& setup) {
  if (const std::string missing = missingDisplay(); !missing.empty()) {
    printError("no display to open a window on (" + missing +
               "); start the game on a desktop, or run it with --headless");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    printError(std::string("no display to open a window on (") + SDL_GetError() +
               "); start the game on a desktop, or run it with --headless");
    return 2;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); isInvisibleDriver(driver)) {
    printError(std::string("no display to open a window on (SDL's video driver is '") + driver +
               "', which shows nothing); start the game on a desktop, or run it with --headless");
    SDL_Quit();
    return 2;
  }
  int width = 0, height = 0;
  windowSize(options, width, height);
  SDL_Window* window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "huruf: cannot open a window (%s); try --headless\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_GetRendererOutputSize(sdl, &width, &height);

  int status = 0;
  {
    Session session(options, setup, width, height, true);
    World& world = session.world;
    Renderer renderer(sdl, session.fontsFolder());
    // Only a player at a window gets links opened; every other run records them.
    world.service<Links>().useSystem();
    Mixer& mixer = world.service<Mixer>();
    PointerInput& pointer = world.service<PointerInput>();
    IdleWork& idleWork = world.service<IdleWork>();
    // Work posted from other threads wakes the loop when it sleeps between frames.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    world.setWakeHook([wakeEvent] {
      SDL_Event wake{};
      wake.type = wakeEvent;
      SDL_PushEvent(&wake);
    });
    SDL_StartTextInput();
    startGame(world, options, setup);

    bool keptAwake = !SDL_IsScreenSaverEnabled();
    const double frequency = double(SDL_GetPerformanceFrequency());
    const auto seconds = [frequency] { return SDL_GetPerformanceCounter() / frequency; };
    const double started = seconds();
    double last = started;
    bool slept = false;
    // The signature of the frame on the screen: a frame that would draw the same is not drawn.
    uint64_t shown = 0;
    bool mustPresent = true;
    int presented = 0, presentedThisSecond = 0;
    double secondStart = started;
    // For the redraw log: the scene last shown, and the longest presented frame of this second.
    std::string shownScene;
    double longestThisSecond = 0;
    while (!world.platform().quitRequested) {
      SDL_Event event;
      bool hadEvent = false;
      while (SDL_PollEvent(&event)) {
        hadEvent = true;
        if (event.type == SDL_QUIT) world.platform().quit();
        if (event.type == SDL_WINDOWEVENT) {
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SDL_GetRendererOutputSize(sdl, &world.platform().screenWidth, &world.platform().screenHeight);
          // Uncovered, resized or shown again: the window's pixels are not ours to trust.
          mustPresent = true;
        }
        pointer.handleEvent(event);
      }
      // Applied when the game changes it, not every frame.
      if (const bool awake = world.platform().sleepTimeout == -1; awake != keptAwake) {
        keptAwake = awake;
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      }
      const double frameStart = seconds();
      if (options.quitAfter > 0 && frameStart - started >= options.quitAfter) break;
      // A long stall (a breakpoint, a dragged window) must not turn into one giant step; a still spell the
      // loop slept through is world time that passed (timers and waits count it).
      const double dt = slept ? frameStart - last : std::clamp(frameStart - last, 0.0, 0.1);
      last = frameStart;
      world.step(dt);

      const ViewMapping mapping = ViewMapping::of(world);
      // Built once: the signature reads it, and the renderer draws it when it changed.
      const std::vector<DrawItem> items = buildDrawList(world, mapping);
      const uint64_t signature = frameSignature(world, mapping, items);
      const bool changed = signature != shown || mustPresent;
      if (changed) {
        renderer.render(world, mapping, items);
        SDL_RenderPresent(sdl);
        shown = signature;
        mustPresent = false;
        ++presented;
        ++presentedThisSecond;
        // From the frame's start (the events that opened a scene are handled in it) to its present.
        const double took = seconds() - frameStart;
        longestThisSecond = std::max(longestThisSecond, took);
        if (options.showRedraws && world.activeSceneName() != shownScene) {
          shownScene = world.activeSceneName();
          log::info("redraws: the scene '" + shownScene + "' is presented " + milliseconds(took) +
                    " after its frame began");
        }
        // Slow device work waits until the first screen is up, so that it shows as fast as a bare window.
        if (presented == 1) {
          if (options.showRedraws) log::info("redraws: the first frame is presented");
          world.service<NewStoreFiles>().create();
          mixer.openDevice();
        }
      }
      if (options.showRedraws && frameStart - secondStart >= 1) {
        if (presentedThisSecond > 0)
          log::info("redraws: " + std::to_string(presentedThisSecond) +
                    " frames presented in the last second, the longest " + milliseconds(longestThisSecond));
        presentedThisSecond = 0;
        longestThisSecond = 0;
        secondStart = frameStart;
      }

      // Work that waits for spare time gets a little after each frame; the loop does not sleep while
      // any is left, and keeps to the frame rate by itself meanwhile.
      const bool working =
          idleWork.pending() && idleWork.run(renderer, mapping, changed ? kSliceAfterFrame : kSliceWhenStill);
      // Moving things get the next frame at the frame rate; a still screen sleeps until an event or the
      // next timer, wait or posted call is due, never longer and never in a busy loop.
      const int fps = world.platform().targetFrameRate > 0 ? world.platform().targetFrameRate : 60;
      const double idle = changed || hadEvent || working ? 0 : world.idleFor();
      slept = idle > 0;
      if (slept) {
        double wait = idle;
        if (options.quitAfter > 0) wait = std::min(wait, options.quitAfter - (seconds() - started));
        if (options.showRedraws) wait = std::min(wait, 1.0);
        const int ms = std::isinf(wait) ? -1 : static_cast<int>(std::ceil(std::max(wait, 0.0) * 1000));
        // The event that ends the wait stays queued for the next frame's poll.
        ms < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, ms);
      } else if (!vsync || !changed) {
        // Without a present to pace it, the loop keeps to the frame rate by itself.
        const double left = 1.0 / fps - (seconds() - frameStart);
        if (left > 0.001) SDL_Delay(Uint32(left * 1000));
      }
    }
    // Closed before its first frame: what the session wrote still reaches the files.
    world.service<NewStoreFiles>().create();
    if (options.showRedraws) log::info("redraws: " + std::to_string(presented) + " frames presented in all");
    world.setWakeHook(nullptr);
    SDL_StopTextInput();
    mixer.closeDevice();
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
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
