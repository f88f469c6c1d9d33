#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/LocalPurchases.h"
#include "engine/app/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// The design's screen: 414 x 896 units at two pixels a unit.
constexpr int kDefaultWidth = 828;
constexpr int kDefaultHeight = 1792;

// The part of the run both modes share: store, resources, input, canvas size.
class Session {
 public:
  Session(const AppOptions& options, const GameSetup& setup, int screenWidth, int screenHeight) {
    if (options.seed) world.setRandomSeed(*options.seed);
    world.service<Prefs>().use(KeyValueStore::open(defaultStorePath(options.dataDir)));
    Platform& platform = world.platform();
    if (options.platform) platform.platform = *options.platform;
    platform.screenWidth = screenWidth;
    platform.screenHeight = screenHeight;
    resources().setRoot(options.assets.empty() ? Resources::defaultRoot() : options.assets);
    useLocalPurchases(world, options.store, setup.storeCatalogue, options.dataDir);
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
  const std::string& first = options.scene.empty() ? setup.firstScene : options.scene;
  if (!first.empty()) world.loadScene(first);
}

std::optional<std::string> readScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int runHeadless(const AppOptions& options, const GameSetup& setup) {
  std::vector<ScriptCommand> commands;
  if (!options.script.empty()) {
    auto text = readScript(options.script);
    if (!text) {
      std::fprintf(stderr, "huruf: cannot read the script '%s'\n", options.script.c_str());
      return 1;
    }
    ParsedScript parsed = parseAutomationScript(*text);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "huruf: script '%s': %s\n", options.script.c_str(), parsed.error.c_str());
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
    AutomationHost host{world, world.service<PointerInput>(), [&](const std::string& file) {
                          renderFrame();
                          return target.savePng(file);
                        }};
    std::string error = runAutomationScript(host, commands);
    if (!error.empty()) {
      std::fprintf(stderr, "huruf: script '%s' stopped at %s\n", options.script.c_str(), error.c_str());
      status = 1;
    }
  } else {
    world.advanceFrames(options.frames);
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

int runWindow(const AppOptions& options, const GameSetup& setup) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "huruf: cannot open a window (%s); try --headless\n", SDL_GetError());
    return 1;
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
    Session session(options, setup, width, height);
    World& world = session.world;
    Renderer renderer(sdl, session.fontsFolder());
    // Only a player at a window gets links opened; every other run records them.
    world.service<Links>().useSystem();
    Mixer& mixer = world.service<Mixer>();
    mixer.openDevice();
    PointerInput& pointer = world.service<PointerInput>();
    SDL_StartTextInput();
    startGame(world, options, setup);

    bool keptAwake = !SDL_IsScreenSaverEnabled();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!world.platform().quitRequested) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) world.platform().quit();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          SDL_GetRendererOutputSize(sdl, &world.platform().screenWidth, &world.platform().screenHeight);
        pointer.handleEvent(event);
      }
      // Applied when the game changes it, not every frame.
      if (const bool awake = world.platform().sleepTimeout == -1; awake != keptAwake) {
        keptAwake = awake;
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
      }
      // A long stall (a breakpoint, a dragged window) must not turn into one giant step.
      const double dt = std::clamp((frameStart - last) / frequency, 0.0, 0.1);
      last = frameStart;
      world.step(dt);
      renderer.render(world, ViewMapping::of(world));
      SDL_RenderPresent(sdl);
      if (!vsync) {
        const int fps = world.platform().targetFrameRate > 0 ? world.platform().targetFrameRate : 60;
        const double spent = (SDL_GetPerformanceCounter() - frameStart) / frequency;
        const double left = 1.0 / fps - spent;
        if (left > 0.001) SDL_Delay(Uint32(left * 1000));
      }
    }
    SDL_StopTextInput();
    mixer.closeDevice();
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace

int runApp(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedOptions parsed = parseAppOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "huruf: %s\n%s\n", parsed.error.c_str(), appUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s\n\nScript commands (--script FILE, one a line):\n%s\n", appUsage(),
                automationScriptHelp().c_str());
    return 0;
  }
  return parsed.options.headless ? runHeadless(parsed.options, setup) : runWindow(parsed.options, setup);
}

}  // namespace engine
