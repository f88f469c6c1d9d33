// The page's run of the game: the browser owns the loop. Each animation frame the page gives us is one
// turn (events, step, a frame presented only when the screen changed); a still screen hands the loop back
// to the browser until an event, a due timer or a reply wakes it, so it costs no frames and no CPU.
#include "engine/app/WindowRun.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/FrameTurn.h"
#include "engine/app/ScreenSize.h"
#include "engine/app/Session.h"
#include "engine/app/web/PageStorage.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Haptics.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/store/NewStoreFiles.h"

// The page's side (engine/app/web/Page.js).
extern "C" {
void huruf_page_first_frame();
void huruf_page_keyboard(int show);
void huruf_page_mark(const char* name);
int huruf_page_assets_complete();
}

namespace engine {
namespace {

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Everything the loop needs, alive as long as the page: main returns to the browser right after start.
struct PageRun {
  PageRun(const AppOptions& runOptions, const GameSetup& setup, SDL_Window* page, SDL_Renderer* sdlRenderer,
          int width, int height)
      : options(runOptions),
        window(page),
        sdl(sdlRenderer),
        // As on the desktop, the store files a first visit lacks are made once the first frame is up.
        session(options, setup, width, height, true),
        renderer(sdl, session.fontsFolder()),
        turn(session.world, renderer, sdl, options) {}

  void frame();
  void handle(const SDL_Event& event);
  void wake();
  void sleepFor(double idle);
  void followKeyboard();

  AppOptions options;
  SDL_Window* window;
  SDL_Renderer* sdl;
  Session session;
  Renderer renderer;
  FrameTurn turn;
  double last = seconds();
  bool slept = false;
  bool paused = false;
  bool soundOpened = false;
  bool keyboardShown = false;
  int turnsRun = 0;
  // The pending wake-up of a sleeping loop (emscripten_set_timeout), 0 for none.
  long wakeTimer = 0;
};

std::unique_ptr<PageRun> page;

void turnOnce() { page->frame(); }

void wakeFromTimer(void*) {
  if (!page) return;
  page->wakeTimer = 0;
  page->wake();
}

// SDL calls this for every event it queues, from the browser's own event handlers: a sleeping loop
// starts again with the next animation frame.
int wakeOnEvent(void*, SDL_Event*) {
  if (page) page->wake();
  return 1;
}

void PageRun::wake() {
  if (wakeTimer) {
    emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
  }
  if (!paused) return;
  paused = false;
  emscripten_resume_main_loop();
}

void PageRun::sleepFor(double idle) {
  paused = true;
  emscripten_pause_main_loop();
  if (!std::isinf(idle)) wakeTimer = emscripten_set_timeout(wakeFromTimer, std::max(idle, 0.001) * 1000, nullptr);
}

void PageRun::handle(const SDL_Event& event) {
  World& world = session.world;
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) readScreenSize(window, sdl, world.platform());
    // Resized, or the page shown again: the canvas's pixels are not ours to trust.
    turn.mustPresent();
  }
  // Browsers keep sound off until the player touches the page: the device opens with the first tap.
  const bool tap = event.type == SDL_FINGERUP || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYDOWN;
  if (tap && !soundOpened) {
    soundOpened = true;
    world.service<Mixer>().openDevice();
  }
  world.service<PointerInput>().handleEvent(event);
}

// The phone's keyboard shows while a text field has the focus (a hidden input element on the page).
void PageRun::followKeyboard() {
  Platform& platform = session.world.platform();
  if (!platform.textFocusChanged) return;
  platform.textFocusChanged = false;
  const bool wanted = session.world.service<PointerInput>().focusedField() != nullptr;
  if (wanted == keyboardShown) return;
  keyboardShown = wanted;
  huruf_page_keyboard(wanted ? 1 : 0);
}

void PageRun::frame() {
  // The menu shows as soon as its own files are in; the rest of the assets come after it. Until they are
  // mounted no turn runs past the first frame, so that nothing reads a file not there yet (a miss is
  // remembered): taps wait in SDL's queue and are played when the page wakes the loop.
  if (turnsRun > 0 && !huruf_page_assets_complete()) {
    sleepFor(INFINITY);
    return;
  }
  SDL_Event event;
  bool hadEvent = false;
  while (SDL_PollEvent(&event)) {
    hadEvent = true;
    handle(event);
  }
  const double now = seconds();
  // A still spell the loop slept through is world time that passed; a stall (a tab in the background)
  // must not turn into one giant step.
  const double dt = slept ? now - last : std::clamp(now - last, 0.0, 0.1);
  last = now;
  // A change just saved is shown only once the browser's storage holds it.
  const bool mayPresent = !pageStorageHoldsFrames();
  const int presentedBefore = turn.presented();
  const FrameTurn::Result result = turn.run(now, dt, mayPresent);
  ++turnsRun;
  if (result.presented && presentedBefore == 0) {
    huruf_page_first_frame();
    session.world.service<NewStoreFiles>().create();
    // Making the files holds no frame either (nothing in them is a player's progress yet).
    huruf_storage_opened();
  }
  followKeyboard();
  if (session.world.platform().quitRequested) {
    // A page cannot close itself; the game stays on its last screen.
    session.world.platform().quitRequested = false;
  }
  const double idle = result.changed && !result.presented ? 0 : turn.idleFor(result, hadEvent);
  slept = idle > 0;
  if (slept) sleepFor(idle);
}

}  // namespace

int runWindow(const AppOptions& options, const GameSetup& setup) {
  // Keys go to the canvas only, so that the hidden text input's keys reach the game once (Page.js).
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  huruf_page_mark("huruf-window-run");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "huruf: cannot start the page's canvas (%s)\n", SDL_GetError());
    return 1;
  }
  // The page's style sizes the canvas (a portrait column inside the safe area); SDL follows it, in device
  // pixels, and again whenever the page is resized or turned.
  SDL_Window* window = SDL_CreateWindow(setup.title.c_str(), 0, 0, 414, 896,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  huruf_page_mark("huruf-window-made");
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    std::fprintf(stderr, "huruf: cannot draw on the page (%s)\n", SDL_GetError());
    return 1;
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl, &width, &height);
  huruf_page_mark("huruf-main");
  page = std::make_unique<PageRun>(options, setup, window, sdl, width, height);
  huruf_page_mark("huruf-session-ready");
  huruf_storage_opened();
  World& world = page->session.world;
  readScreenSize(window, sdl, world.platform());
  // A link opens in a new tab, and only right after a tap (engine/core/web/LinksSystem.cpp).
  world.service<Links>().useSystem();
  // A buzz through the browser's Vibration API (engine/core/web/HapticsSystem.cpp).
  world.service<Haptics>().useSystem();
  world.setWakeHook([] {
    if (page) page->wake();
  });
  SDL_AddEventWatch(wakeOnEvent, nullptr);
  startGame(world, options, setup);
  huruf_page_mark("huruf-scene-built");
  // Every animation frame while awake; the loop itself decides when to sleep. Never returns.
  emscripten_set_main_loop(turnOnce, 0, 1);
  return 0;
}

}  // namespace engine

// The hidden text input's typing (Page.js), as the events a keyboard would give SDL.
extern "C" EMSCRIPTEN_KEEPALIVE void huruf_page_text(const char* utf8) {
  const std::string text = utf8 ? utf8 : "";
  // SDL's text event holds at most 31 bytes: longer text goes in pieces cut between characters.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    while (end > at && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    text.copy(event.text.text, end - at, at);
    SDL_PushEvent(&event);
    at = end;
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void huruf_page_key(int keycode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  SDL_PushEvent(&event);
}

// The page's own handler of a lifted finger, which runs right after SDL's queued it: the tap's turn runs
// here and now, so that a text field it focuses brings up the phone's keyboard (iOS shows the keyboard only
// for a focus given inside the tap's own handler, not a frame later).
extern "C" EMSCRIPTEN_KEEPALIVE void huruf_page_tap_ended() {
  if (engine::page) engine::page->frame();
}

// Something outside SDL's events needs a turn: a web reply came, or the saved state reached storage.
extern "C" EMSCRIPTEN_KEEPALIVE void huruf_page_wake() {
  if (engine::page) engine::page->wake();
}
