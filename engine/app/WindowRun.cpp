#include "engine/app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/FrameTurn.h"
#include "engine/app/PicturesAhead.h"
#include "engine/app/ScreenSize.h"
#include "engine/app/Session.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Haptics.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/NewStoreFiles.h"
#include "engine/store/StoreFilesAhead.h"

namespace engine {
namespace {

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
#if defined(__linux__) && !defined(__ANDROID__)
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(variable); value && *value) return {};
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#else
  return {};
#endif
}

}  // namespace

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
  // The stores the game keeps and the first screen's pictures are read while SDL makes the renderer,
  // instead of after it. Not before SDL_Init: a second thread that early slowed SDL's own start by more
  // than they take.
  StoreFilesAhead stores(storeFilePaths(options.dataDir));
  PicturesAhead pictures(options.assets, setup.firstScreenPictures);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_GetRendererOutputSize(sdl, &width, &height);

  {
    Session session(options, setup, width, height, true, &stores);
    World& world = session.world;
    pictures.handTo(session.resources());
    readScreenSize(window, sdl, world.platform());
    Renderer renderer(sdl, session.fontsFolder());
    // Only a player at a window gets links opened; every other run records them.
    world.service<Links>().useSystem();
    // The same for the vibration motor (a phone's; a desktop has none).
    world.service<Haptics>().useSystem();
    Mixer& mixer = world.service<Mixer>();
    PointerInput& pointer = world.service<PointerInput>();
    FrameTurn turn(world, renderer, sdl, options);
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
    while (!world.platform().quitRequested) {
      SDL_Event event;
      bool hadEvent = false;
      while (SDL_PollEvent(&event)) {
        hadEvent = true;
        if (event.type == SDL_QUIT) world.platform().quit();
        if (event.type == SDL_WINDOWEVENT) {
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            readScreenSize(window, sdl, world.platform());
          // Uncovered, resized or shown again: the window's pixels are not ours to trust.
          turn.mustPresent();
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
      const FrameTurn::Result result = turn.run(frameStart, dt);
      // Slow device work waits until the first screen is up, so that it shows as fast as a bare window.
      if (result.presented && turn.presented() == 1) {
        world.service<NewStoreFiles>().create();
        mixer.openDevice();
      }

      // Moving things get the next frame at the frame rate; a still screen sleeps until an event or the
      // next timer, wait or posted call is due, never longer and never in a busy loop.
      const int fps = world.platform().targetFrameRate > 0 ? world.platform().targetFrameRate : 60;
      const double idle = turn.idleFor(result, hadEvent);
      slept = idle > 0;
      if (slept) {
        double wait = idle;
        if (options.quitAfter > 0) wait = std::min(wait, options.quitAfter - (seconds() - started));
        if (options.showRedraws) wait = std::min(wait, 1.0);
        const int ms = std::isinf(wait) ? -1 : static_cast<int>(std::ceil(std::max(wait, 0.0) * 1000));
        // The event that ends the wait stays queued for the next frame's poll.
        ms < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, ms);
      } else if (!vsync || !result.changed) {
        // Without a present to pace it, the loop keeps to the frame rate by itself.
        const double left = 1.0 / fps - (seconds() - frameStart);
        if (left > 0.001) SDL_Delay(Uint32(left * 1000));
      }
    }
    turn.logTotal();
    world.setWakeHook(nullptr);
    SDL_StopTextInput();
    // Closed before its first frame: what the session wrote still reaches the files.
    world.service<NewStoreFiles>().create();
    mixer.closeDevice();
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace engine
