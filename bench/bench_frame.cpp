// One full frame of a busy screen (300 images, some nine-sliced, and 100 Arabic labels) drawn into an
// 828 x 1792 offscreen target, beside the bare clear-and-present of the same target. The measured
// frames are unchanged, so the glyphRasterisations counter must stay 0: labels come from the cache.
//
// Then the game's own screens, a whole frame each (the world's step and the drawing), and the step alone:
// the main menu as the baseline, the map in the middle of its first part, and the map while a finger
// drags it (a pointer move every frame, so the hit test runs too). The "objects" counter is the size of
// the scene's tree. The map's first frame is drawn by a renderer that has drawn nothing of it yet, as
// after tapping play: its labels, textures and anything painted once are all made in that frame; and by
// one that prepared the map first, as the main menu does while it is still (its landscape painted ahead).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ObjectPath.h"
#include "engine/app/Resources.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/render/IdleWork.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/TemporaryPrefs.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameContent.h"
#include "game/scenes/MapLandscape.h"

namespace {

using namespace engine;

constexpr int kWidth = 828, kHeight = 1792;

std::string assetsDir() {
  if (const char* env = std::getenv("HURUF_ASSETS"); env && *env) return env;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
}

std::string fontsDir() {
  return assetsDir() + "/fonts";
}

std::shared_ptr<const Sprite> roundedSprite() {
  constexpr int size = 48, radius = 14;
  std::vector<std::uint8_t> rgba(size * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float qx = std::max(std::fabs(x + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
      const float qy = std::max(std::fabs(y + 0.5f - size / 2.0f) - (size / 2.0f - radius), 0.0f);
      rgba[(y * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::clamp(0.5f - (std::hypot(qx, qy) - radius), 0.0f, 1.0f) * 255);
    }
  return Sprite::fromTexture(Texture::fromRgba(size, size, std::move(rgba), "rounded"), {15, 15, 15, 15}, 2);
}

struct BusyScreen {
  World world;
  ViewMapping mapping;

  BusyScreen() {
    world.platform().screenWidth = kWidth;
    world.platform().screenHeight = kHeight;
    world.createObject("camera").addComponent<Camera>();
    mapping = ViewMapping::of(world);
    world.setCanvasSize(mapping.visibleSize());
    auto& canvas = world.createObject("canvas");
    canvas.addComponent<Canvas>();
    canvas.rect().stretch();
    auto sprite = roundedSprite();
    for (int i = 0; i < 300; ++i) {
      auto& o = world.createObject("tile", &canvas);
      o.rect().anchoredPosition = {float(i % 15) * 26 - 182, float(i / 15) * 40 - 400};
      o.rect().sizeDelta = {24, 36};
      auto& image = o.addComponent<Image>();
      image.color = {0.2f + 0.002f * i, 0.5f, 0.7f, 1};
      if (i % 3 == 0) {
        image.sprite = sprite;
        image.type = Image::Type::Sliced;
      }
    }
    const char* words[] = {"المرحلة", "أربع صور", "كلمة", "عملة"};
    for (int i = 0; i < 100; ++i) {
      auto& o = world.createObject("label", &canvas);
      o.rect().anchoredPosition = {float(i % 4) * 100 - 150, float(i / 4) * 34 - 420};
      o.rect().sizeDelta = {96, 32};
      o.addComponent<ArabicText>().setText(std::string(words[i % 4]) + " " + std::to_string(i));
      o.getComponent<Text>()->fontSize = 22;
    }
  }
};

void BM_FrameOf300ImagesAnd100Labels(benchmark::State& state) {
  BusyScreen screen;
  OffscreenTarget target(kWidth, kHeight);
  Renderer renderer(target.renderer(), fontsDir());
  // Warm-up: rasterise every label and upload every texture once.
  renderer.render(screen.world, screen.mapping);
  long rasterisations = 0;
  for (auto _ : state) {
    renderer.render(screen.world, screen.mapping);
    SDL_RenderPresent(target.renderer());
    rasterisations += renderer.stats().glyphRasterisations;
  }
  state.counters["glyphRasterisations"] = double(rasterisations);
  state.counters["itemsDrawn"] = renderer.stats().itemsDrawn;
}
BENCHMARK(BM_FrameOf300ImagesAnd100Labels)->Unit(benchmark::kMillisecond);

// Baseline: the least a frame costs on the same kind of target.
void BM_BareClearAndPresent(benchmark::State& state) {
  OffscreenTarget target(kWidth, kHeight);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer(), 20, 23, 36, 255);
    SDL_RenderClear(target.renderer());
    SDL_RenderPresent(target.renderer());
  }
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

// A game opened on a scene as a player reaches it: "Main" first (the kept objects), then the scene, with
// the stored frontier given.
struct GameScreen {
  TemporaryPrefs store;
  World world;

  GameScreen(const std::string& scene, int frontier, int width = kWidth, int height = kHeight) {
    world.platform().screenWidth = width;
    world.platform().screenHeight = height;
    world.service<Resources>().setRoot(assetsDir());
    world.service<PointerInput>().attach(world);
    store.attach(world);
    registerGameContent(world);
    prefs(world).setInt("step", frontier);
    open("Main");
    if (scene != "Main") open(scene);
  }

  void open(const std::string& name) {
    world.loadScene(name);
    world.advanceFrames(2);
  }

  // Objects of the scene itself, the kept ones left out.
  int sceneObjects() const {
    int count = 0;
    const auto countTree = [&](auto& self, const GameObject& o) -> void {
      ++count;
      for (size_t i = 0; i < o.childCount(); ++i) self(self, o.child(i));
    };
    for (auto* root : world.roots())
      if (!world.isKept(*root)) countTree(countTree, *root);
    return count;
  }
};

// One frame: the world's step, then (with the argument drawn:1) the drawing and the present. Without the
// drawing, what is left is what the scene's objects cost: the walk over them, input, animation, layout.
void runFrames(benchmark::State& state, GameScreen& screen, const std::function<void(int)>& beforeFrame) {
  const bool drawn = state.range(0) != 0;
  OffscreenTarget target(kWidth, kHeight);
  Renderer renderer(target.renderer(), fontsDir());
  renderer.render(screen.world, ViewMapping::of(screen.world));
  // What the first frame left to spare time (a landscape's tiles), done as the window loop does it.
  screen.world.service<IdleWork>().run(renderer, ViewMapping::of(screen.world), 1e9);
  int frame = 0;
  for (auto _ : state) {
    beforeFrame(frame++);
    screen.world.advanceFrames(1);
    if (!drawn) continue;
    renderer.render(screen.world, ViewMapping::of(screen.world));
    SDL_RenderPresent(target.renderer());
  }
  state.counters["objects"] = screen.sceneObjects();
  state.counters["itemsDrawn"] = renderer.stats().itemsDrawn;
}

void BM_MainMenuFrame(benchmark::State& state) {
  GameScreen screen("Main", 37);
  runFrames(state, screen, [](int) {});
}
BENCHMARK(BM_MainMenuFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
  GameScreen screen("Map", 37);
  runFrames(state, screen, [](int) {});
}
BENCHMARK(BM_MapFrame)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MapFirstFrame(benchmark::State& state) {
  GameScreen screen("Map", 37);
  OffscreenTarget target(kWidth, kHeight);
  const ViewMapping mapping = ViewMapping::of(screen.world);
  int tilesPainted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto renderer = std::make_unique<Renderer>(target.renderer(), fontsDir());
    // prepared:1 as after the main menu's idle work: the map's landscape painted ahead.
    if (state.range(0) != 0) {
      prepareMap(screen.world, 37);
      screen.world.service<IdleWork>().run(*renderer, mapping, 1e9);
    }
    state.ResumeTiming();
    renderer->render(screen.world, mapping);
    SDL_RenderPresent(target.renderer());
    state.PauseTiming();
    tilesPainted = renderer->stats().bakedTilesPainted;
    renderer.reset();
    state.ResumeTiming();
  }
  state.counters["tilesPainted"] = tilesPainted;
}
BENCHMARK(BM_MapFirstFrame)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A finger held on the map, going up and down by 40 pixels a frame: every frame has a pointer move.
void BM_MapFrameWhileDragging(benchmark::State& state) {
  GameScreen screen("Map", 37);
  auto& pointer = screen.world.service<PointerInput>();
  pointer.press({100, 900});
  runFrames(state, screen, [&](int frame) {
    const int phase = frame % 20;
    pointer.moveTo({100, float(900 + 40 * (phase < 10 ? phase : 20 - phase))});
  });
}
BENCHMARK(BM_MapFrameWhileDragging)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// --- Frames while playing, at the design's 414 x 896 pixels: each kind's level while a finger traces its
// letters (scattered letters) or taps them (the others), beside the main menu's drawn frame. The frames go
// to an offscreen picture, or to a window of SDL's software renderer or of its OpenGL renderer; the window
// cases need a display (still_screens.py runs them under Xvfb) and are skipped without one.

constexpr int kPlayWidth = 414, kPlayHeight = 896;

enum class Target { Offscreen, WindowSoftware, WindowGl };

// A window of one SDL render driver, presenting without waiting for the screen's refresh.
class WindowTarget {
 public:
  WindowTarget(const char* driver, int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               std::string(driver) == "opengl" ? SDL_WINDOW_OPENGL : 0);
    for (int i = 0; window_ && !renderer_ && i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == driver)
        renderer_ = SDL_CreateRenderer(window_, i, 0);
    }
    if (!renderer_) error = std::string("no ") + driver + " renderer: " + SDL_GetError();
  }
  ~WindowTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

  std::string error;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// A screen to play: the step that opens it (0: the main menu) and what the finger does there. Tapped
// screens name their letter buttons; a traced one names its tiles in the order the finger crosses them.
// `first` is tapped before (the crossword's stand shows once a cell is chosen).
struct PlayCase {
  const char* name;
  int step;
  bool traced;
  std::vector<std::string> letters;
  std::string first;
};

std::vector<std::string> numbered(const std::string& parent, int first, int count) {
  std::vector<std::string> paths;
  for (int i = first; i < first + count; ++i) paths.push_back(parent + "/" + std::to_string(i));
  return paths;
}

const std::vector<PlayCase>& playCases() {
  static const std::vector<PlayCase> cases = [] {
    std::vector<std::string> tiles;
    for (int k : {0, 1, 2, 5, 4, 3, 6, 7, 8})
      tiles.push_back("Canvas/panel_btns_base/" + std::to_string(k / 3) + "/" + std::to_string(k % 3));
    std::vector<std::string> segments = numbered("Canvas/panel_help/panel_btns_base/0", 0, 4);
    for (const auto& path : numbered("Canvas/panel_help/panel_btns_base/1", 0, 4)) segments.push_back(path);
    return std::vector<PlayCase>{
        {"main menu", 0, false, {}, ""},
        {"crossword", 1, false, numbered("Canvas/stand_btn", 1, 10), "Canvas/panel_squares_base/1/2"},
        {"four pictures", 3, false, numbered("Canvas/parent_btns", 0, 12), ""},
        {"scattered letters", 7, true, tiles, ""},
        {"question segments", 9, false, segments, ""},
        {"quick question", 33, false, numbered("Canvas/BtnsPanel", 0, 16), ""},
    };
  }();
  return cases;
}

// Where the objects stand on the screen, in pixels; false (with the reason) when one is not there.
bool centresOf(World& world, const std::vector<std::string>& paths, std::vector<Vec2>& centres,
               std::string& error) {
  const ViewMapping mapping = ViewMapping::of(world);
  for (const auto& path : paths) {
    GameObject* object = findObjectByPath(world, path, error);
    const auto item = object ? drawItemOf(*object, mapping) : std::nullopt;
    if (!item) {
      if (error.empty()) error = path + " is not drawn";
      return false;
    }
    const Rect px = mapping.toPixels(item->rect);
    centres.push_back({px.x + px.w / 2, px.y + px.h / 2});
  }
  return true;
}

// The finger in a frame: a tap on each letter in turn (down one frame, up the next), or a trace that
// glides over the tiles, six frames from one to the next, and lifts after the last.
void fingerAt(PointerInput& pointer, const PlayCase& play, const std::vector<Vec2>& at, int frame) {
  if (at.empty()) return;
  if (!play.traced) {
    if (frame % 2 == 0)
      pointer.press(at[size_t(frame / 2) % at.size()]);
    else
      pointer.release();
    return;
  }
  constexpr int kGlide = 6;
  const int length = int(at.size() - 1) * kGlide;
  const int t = frame % (length + 2);
  if (t > length) {
    pointer.release();
    return;
  }
  const size_t from = size_t(std::min(t / kGlide, int(at.size()) - 2));
  const float u = float(t - int(from) * kGlide) / kGlide;
  const Vec2 point{at[from].x + (at[from + 1].x - at[from].x) * u,
                   at[from].y + (at[from + 1].y - at[from].y) * u};
  t == 0 ? pointer.press(point) : pointer.moveTo(point);
}

void BM_PlayFrame(benchmark::State& state) {
  const PlayCase& play = playCases()[size_t(state.range(0))];
  const auto target = Target(state.range(1));
  state.SetLabel(play.name);
  std::unique_ptr<OffscreenTarget> offscreen;
  std::unique_ptr<WindowTarget> window;
  SDL_Renderer* sdl = nullptr;
  if (target == Target::Offscreen) {
    offscreen = std::make_unique<OffscreenTarget>(kPlayWidth, kPlayHeight);
    sdl = offscreen->renderer();
  } else {
    window = std::make_unique<WindowTarget>(target == Target::WindowGl ? "opengl" : "software", kPlayWidth,
                                            kPlayHeight);
    if (!window->error.empty()) {
      state.SkipWithError(window->error.c_str());
      return;
    }
    sdl = window->renderer();
  }
  GameScreen screen("Main", 37, kPlayWidth, kPlayHeight);
  if (play.step > 0) {
    openShippedStep(screen.world, play.step);
    // Past the level's opening animations.
    screen.world.advanceFrames(240);
  }
  auto& pointer = screen.world.service<PointerInput>();
  std::vector<Vec2> letters;
  std::string error;
  if (!play.first.empty()) {
    std::vector<Vec2> first;
    if (!centresOf(screen.world, {play.first}, first, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    pointer.press(first[0]);
    screen.world.advanceFrames(1);
    pointer.release();
    screen.world.advanceFrames(60);
  }
  if (!centresOf(screen.world, play.letters, letters, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer renderer(sdl, fontsDir());
  renderer.render(screen.world, ViewMapping::of(screen.world));
  int frame = 0;
  for (auto _ : state) {
    fingerAt(pointer, play, letters, frame++);
    screen.world.advanceFrames(1);
    renderer.render(screen.world, ViewMapping::of(screen.world));
    SDL_RenderPresent(sdl);
  }
  state.counters["itemsDrawn"] = renderer.stats().itemsDrawn;
}
BENCHMARK(BM_PlayFrame)
    ->ArgNames({"screen", "target"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
