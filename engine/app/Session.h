// What every run of the game shares, windowed, headless or in a browser: the world with its stores,
// platform, resources, purchases, adverts and pointer, and the canvas kept in step with the screen's shape;
// and the start of the game's first scene (then --scene or --step). Used by the app's run loops only.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace engine {

struct AppOptions;
struct GameSetup;
class Resources;
class StoreFilesAhead;

class Session {
 public:
  // deferNewStores: the store files a first launch lacks are made after the first frame (NewStoreFiles);
  // the loop that presents it calls world.service<NewStoreFiles>().create(). openedAhead: the store
  // files the caller opened meanwhile, taken from there.
  Session(const AppOptions& options, const GameSetup& setup, int screenWidth, int screenHeight,
          bool deferNewStores = false, StoreFilesAhead* openedAhead = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Resources& resources();
  std::string fontsFolder();

  World world;

 private:
  int canvasHooks_[2] = {0, 0};
};

// Registers the game's content and opens its first scene, then the scene or step the options name.
void startGame(World& world, const AppOptions& options, const GameSetup& setup);

// One line on the error output, whatever the texts in it hold.
void printError(const std::string& text);

// "12.3 ms", for the redraw log.
std::string milliseconds(double seconds);

}  // namespace engine
