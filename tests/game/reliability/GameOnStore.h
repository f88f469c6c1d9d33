// The game as its binary starts it, in this process: the progress store opened on a file as the app
// opens it in the data folder, given to the world; a world with the game's content and the shipped assets;
// "Main" opened and started. The reliability tests run it in child processes they starve or kill.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/Script_main/StepRecords.h"

class CoinsManger;
class Manger_base;

namespace reliability {

class GameOnStore {
 public:
  // `assetsRoot`: the shipped assets, or a copy of them where the process can read them.
  explicit GameOnStore(const std::string& storePath,
                       const std::string& assetsRoot = HURUF_SOURCE_DIR "/assets");
  GameOnStore(const GameOnStore&) = delete;
  GameOnStore& operator=(const GameOnStore&) = delete;

  engine::KeyValueStore& store();
  Manger_base& frame();
  CoinsManger& wallet();

  // Opens `step` through a launcher whose steps carry the shipped crosswords in turn, so every step
  // number has a level; true when "Game1" is open on it.
  bool openCrossword(int step);

 private:
  // The world holds the store until its objects are gone (they save as they are destroyed).
 public:
  engine::World world;

 private:
  StepRecords crosswords_;
};

}  // namespace reliability
