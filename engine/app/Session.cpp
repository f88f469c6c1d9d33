#include "engine/app/Session.h"

#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/LocalPurchases.h"
#include "engine/app/Resources.h"
#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/net/ServiceAddress.h"
#include "engine/services/LocalAdService.h"
#include "engine/store/NewStoreFiles.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/DrawList.h"

namespace engine {

Session::Session(const AppOptions& options, const GameSetup& setup, int screenWidth, int screenHeight,
                 bool deferNewStores, StoreFilesAhead* openedAhead) {
  if (options.seed) world.setRandomSeed(*options.seed);
  if (options.date) world.service<Calendar>().force(*options.date);
  NewStoreFiles& stores = world.service<NewStoreFiles>();
  if (deferNewStores) stores.deferCreation();
  stores.takeOpenedFrom(openedAhead);
  world.service<Prefs>().use(stores.open(defaultStorePath(options.dataDir)));
  world.service<Settings>().use(stores.open(settingsStorePath(options.dataDir)));
  ServiceAddress& service = world.service<ServiceAddress>();
  service.sync = options.sync;
  service.buildAddressAllowed = !options.headless;
  Platform& platform = world.platform();
  if (options.platform) platform.platform = *options.platform;
  platform.screenWidth = screenWidth;
  platform.screenHeight = screenHeight;
  platform.safeArea = options.safeArea;
  // runApp has found the folder by now.
  resources().setRoot(options.assets);
  useLocalPurchases(world, options.store, setup.storeCatalogue, options.dataDir);
  stores.takeOpenedFrom(nullptr);
  const ads::AdUnitPacing pacing = setup.interstitialPacing ? setup.interstitialPacing(world) : ads::AdUnitPacing{};
  auto ads = ads::LocalAdService::make(world, options.ads, pacing);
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

Session::~Session() {
  for (int hook : canvasHooks_) world.removeHook(hook);
}

Resources& Session::resources() {
  return world.service<Resources>();
}

std::string Session::fontsFolder() {
  return resources().root() + "/fonts";
}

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

void printError(const std::string& text) {
  std::fprintf(stderr, "huruf: %s\n", log::echoText(text, 1000).c_str());
}

std::string milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
  return text;
}

}  // namespace engine
